#pragma once
// Weak handles between scene objects. Every object carries a shared life token;
// a Ref reads as null as soon as its target has been destroyed, so the rules can
// test "does it still exist" without ever touching freed memory.
//
//   Ref<Transform> target = someTransform;
//   if (target) target->position();
#include <cassert>
#include <cstddef>
#include <memory>

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
};

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? target->Life() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return _life && _life->alive ? _target : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing a destroyed or empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        _target = nullptr;
        _life.reset();
    }

private:
    T* _target = nullptr;
    std::shared_ptr<LifeToken> _life;
};

template <typename T, typename U> bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <typename T, typename U> bool operator!=(const Ref<T>& a, const Ref<U>& b) {
    return a.get() != b.get();
}
template <typename T> bool operator==(const Ref<T>& a, const T* b) {
    return a.get() == b;
}
template <typename T> bool operator!=(const Ref<T>& a, const T* b) {
    return a.get() != b;
}
template <typename T> bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}
template <typename T> bool operator!=(const Ref<T>& a, std::nullptr_t) {
    return a.get() != nullptr;
}
