#pragma once
// Counts the heap allocations the whole benchmark program makes, so a
// benchmark can report how many one frame costs. The global operator new is
// replaced in AllocationCounter.cpp; nothing else changes.
#include <cstdint>

namespace AllocationCounter {
uint64_t Count();
} // namespace AllocationCounter
