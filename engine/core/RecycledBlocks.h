#pragma once
// Memory blocks handed back by one short-lived thing and taken again by the
// next of the same size: the frames of routines (a routine started each time
// the cat loses sight of its toy) and their shared states, so starting one
// allocates nothing once its kind has run before. A few blocks of each size are
// kept; the rest go back to the heap.
//
//   void* p = RecycledBlocks::Take(size);   // a kept block, or operator new
//   RecycledBlocks::Give(p, size);          // kept for the next Take(size)
#include <cstddef>

namespace RecycledBlocks {
void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

// An allocator for std::allocate_shared over the recycled blocks.
template <typename T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <typename U> bool operator==(const Allocator<U>&) const { return true; }
};
} // namespace RecycledBlocks
