#pragma once
// A list kept by its owner from one use to the next and lent to one use at a
// time, so that work repeated every frame reuses the capacity it grew instead
// of allocating. A use nested inside another (a callback, a recursion) finds
// the list lent out and starts from an empty one of its own.
//
//   LentVector<RectTransform*> children(_keptChildren);
//   children->push_back(rt);   // handed back, emptied, when `children` ends
#include <vector>

template <typename T> class LentVector {
public:
    explicit LentVector(std::vector<T>& kept) : _kept(kept) {
        _list.swap(kept);
        _list.clear();
    }
    ~LentVector() {
        _list.clear();
        _kept.swap(_list);
    }
    LentVector(const LentVector&) = delete;
    LentVector& operator=(const LentVector&) = delete;

    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    std::vector<T>& _kept;
    std::vector<T> _list;
};
