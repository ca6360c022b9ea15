#pragma once
// White noise from our own generator: every build and platform makes the same
// hiss for the same seed, so the generated clips are reproducible.
#include <cstdint>

namespace Synth {
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1).
    float Next() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
    int Below(int n) { return static_cast<int>(NextBits() % static_cast<uint32_t>(n)); }
};
} // namespace Synth
