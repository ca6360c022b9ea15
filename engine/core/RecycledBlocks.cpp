#include "engine/core/RecycledBlocks.h"
#include <new>
#include <utility>
#include <vector>

namespace {
constexpr std::size_t kKeptPerSize = 16;

struct Kept {
    std::size_t size;
    std::vector<void*> blocks;
};

// Never destroyed: blocks may still be given back while statics are torn down.
std::vector<Kept>& Pool() {
    static auto* pool = new std::vector<Kept>();
    return *pool;
}
} // namespace

namespace RecycledBlocks {
void* Take(std::size_t size) {
    for (Kept& k : Pool())
        if (k.size == size && !k.blocks.empty()) {
            void* block = k.blocks.back();
            k.blocks.pop_back();
            return block;
        }
    return ::operator new(size);
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    try {
        std::vector<Kept>& pool = Pool();
        Kept* kept = nullptr;
        for (Kept& k : pool)
            if (k.size == size) kept = &k;
        if (!kept) {
            pool.push_back({size, {}});
            kept = &pool.back();
            kept->blocks.reserve(kKeptPerSize);
        }
        if (kept->blocks.size() < kKeptPerSize) {
            kept->blocks.push_back(block);
            return;
        }
    } catch (const std::bad_alloc&) {
        // No room to keep it: it simply goes back to the heap.
    }
    ::operator delete(block);
}
} // namespace RecycledBlocks
