#pragma once
// A field that decides which colliders a query sees: an object's layer, a
// collider's trigger flag. It reads and is assigned like the plain value, and
// every change of any such field moves one stamp (FilterStamp), so what a
// filter lets through can be kept until the stamp moves.
#include <cstdint>

class FilterStamp {
public:
    // Moves whenever a filter field anywhere takes a new value.
    static uint64_t Now() { return _now; }

private:
    template <typename> friend class FilterField;
    static inline uint64_t _now = 1;
};

template <typename T> class FilterField {
public:
    FilterField(T value = T{}) : _value(value) {}
    FilterField(const FilterField&) = default;
    FilterField& operator=(const FilterField& other) { return *this = other._value; }
    FilterField& operator=(T value) {
        if (_value != value) {
            _value = value;
            ++FilterStamp::_now;
        }
        return *this;
    }
    operator T() const { return _value; }

private:
    T _value;
};
