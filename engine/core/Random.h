#pragma once
// The game's one random source. Seeded runs repeat exactly (the simulator's
// --seed); the generator is our own so that every platform draws the same numbers.
#include "engine/math/Vector3.h"
#include <cstdint>

namespace Random {
void InitState(uint64_t seed);
// Whole number drawn uniformly from lo to hi, both included.
int Int(int lo, int hi);
// Real number drawn uniformly from [lo, hi].
float Float(float lo, float hi);
// Uniform in [0, 1].
float value();
// A point drawn uniformly inside the sphere of radius 1.
Vector3 insideUnitSphere();
Vector2 insideUnitCircle();
uint64_t NextBits();
} // namespace Random
