/*
 * Draws all random values from one shared generator, so a given seed and order of calls fix the
 * results. Each draw advances that state, and adding one shifts everything drawn after it.
 */
#include "engine/core/Random.h"

namespace {
// xoshiro256** with a splitmix64 seeding: fast, tiny state, good statistics.
struct Generator {
    uint64_t s[4];
    explicit Generator(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed) {
        for (uint64_t& word : s) {
            // Stepping the seed before mixing gives four different words even for seed 0; an
            // all-zero state would only ever yield zeros.
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        // Taken from the state before the update below, whose steps depend on their order.
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator gen(0x5EEDu);
    return gen;
}
} // namespace

namespace Random {
void InitState(uint64_t seed) {
    Gen().Seed(seed);
}
uint64_t NextBits() {
    return Gen().Next();
}

int Int(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Widened to 64 bits, so even the full int range, 2^32 values, does not overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = Gen().Next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(Gen().Next() >> 40) / 16777215.0f;
}

float Float(float lo, float hi) {
    return lo + (hi - lo) * value();
}

Vector3 insideUnitSphere() {
    // Points of the cube outside the sphere are redrawn, so the number of draws varies.
    for (;;) {
        Vector3 p(Float(-1, 1), Float(-1, 1), Float(-1, 1));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 insideUnitCircle() {
    for (;;) {
        Vector2 p(Float(-1, 1), Float(-1, 1));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
} // namespace Random
