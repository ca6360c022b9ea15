// A share of a turn must be Slerp from the identity to the bit, whichever way
// it is worked out: both of Slerp's branches (near the identity and along the
// arc), both hemispheres, zeros of both signs, turns that are not unit length,
// and parts that are not finite.
#include "engine/math/TurnShare.h"
#include "engine/core/FloatBits.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

TEST(TurnShareTest, GivesSlerpFromTheIdentityBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Quaternion> turns = {
        Quaternion::identity(),
        {0.0f, 0.0f, 0.0f, -1.0f},
        {-0.0f, 0.0f, -0.0f, 1.0f},
        {-0.0f, -0.0f, -0.0f, -0.0f},
        {0.01f, -0.02f, 0.0f, 0.99975f}, // near the identity: Slerp's straight blend
        {0.0316f, 0.0f, 0.0f, 0.9995f},  // on the line between its two branches
        {0.3f, -0.4f, 0.1f, -0.86f},     // the far hemisphere, flipped first
        {0.7071068f, 0.0f, 0.0f, 0.7071068f},
        {1.0f, 0.0f, 0.0f, 0.0f}, // half a turn
        {0.5f, 0.5f, 0.5f, -0.0f},
        {1.2f, -0.3f, 0.4f, 1.5f}, // not unit length
        {0.1f, 0.1f, 0.1f, 1.99f},
        {0.1f, 0.1f, 0.1f, 2.5f}, // larger than the short way handles
        {3.0f, 0.0f, 0.0f, 0.1f},
        {1.0e7f, 0.0f, 0.0f, 16777218.0f}, // 1 + (w - 1) is not w
        {inf, 0.0f, 0.0f, 1.0f},
        {0.0f, nan, 0.0f, 1.0f},
        {0.0f, 0.0f, 0.0f, -inf},
    };
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> part(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i)
        turns.push_back(Quaternion::Normalize({part(rng), part(rng), part(rng), part(rng)}));
    // Turns as the two-bone constraint makes them, mostly small.
    for (int i = 0; i < 2000; ++i)
        turns.push_back(
            Quaternion::FromToRotation({part(rng), part(rng), part(rng)}, {part(rng), part(rng), part(rng)}));
    const float shares[] = {1.0f, 0.0f, -0.0f, 0.5f, 0.999f, 1.5f, nan};
    for (const Quaternion& turn : turns)
        for (float share : shares) {
            const Quaternion want = Quaternion::Slerp(Quaternion::identity(), turn, share);
            const Quaternion got = TurnShare(turn, share);
            ASSERT_TRUE(SameBits(got, want))
                << "turn " << turn << ", share " << share << ": " << got << " vs " << want;
        }
}
