// The turn between two directions, worked out from a length already at hand,
// must be FromToRotation's to the bit: parallel, opposite (both fallback axes),
// tiny and zero vectors, zeros of both signs, and a spread of random pairs.
#include "engine/math/UnitTurn.h"
#include "engine/core/FloatBits.h"
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

TEST(UnitTurnTest, FromALengthAtHandGivesFromToRotationBitForBit) {
    std::vector<std::pair<Vector3, Vector3>> pairs = {
        {{1, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {-1, 0, 0}}, // opposite along the first fallback axis
        {{0, 2, 0}, {0, -3, 0}}, // opposite off it
        {{0.0f, -0.0f, 1.0f}, {-0.0f, 0.0f, -1.0f}},
        {{1e-6f, 0, 0}, {0, 1, 0}}, // too short to normalise: zero
        {{0, 1, 0}, {0, 0, 9e-6f}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-0.0f, -0.0f, -0.0f}, {1, 1, 1}},
        {{0.3f, -0.08f, 0.01f}, {0.29f, -0.081f, 0.012f}}, // nearly parallel, as a leg swings
        {{1e6f, -2e6f, 3e6f}, {-4e-3f, 5e-3f, 6e-3f}},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> part(-1.0f, 1.0f);
    for (int i = 0; i < 4000; ++i)
        pairs.push_back({{part(rng), part(rng), part(rng)}, {part(rng), part(rng), part(rng)}});
    for (const auto& [from, to] : pairs) {
        const Vector3 normal = NormalizedWithMagnitude(to, to.magnitude());
        ASSERT_TRUE(SameBits(normal, to.normalized())) << to << ": " << normal << " vs " << to.normalized();
        const Quaternion want = Quaternion::FromToRotation(from, to);
        const Quaternion got = TurnBetweenUnits(from.normalized(), normal);
        ASSERT_TRUE(SameBits(got, want)) << from << " to " << to << ": " << got << " vs " << want;
    }
}
