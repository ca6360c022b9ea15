#include "engine/math/EulerTurn.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
// The same number bit for bit, or NaN in both: which of two NaNs a product
// passes on is the compiler's choice (it may swap the operands), in Euler too.
bool Same(float a, float b) {
    return SameBits(a, b) || (std::isnan(a) && std::isnan(b));
}

// EulerTurn is Quaternion::Euler to the last bit for every mix of zero and
// non-zero angles: zeros of both signs, tiny, huge and not finite.
TEST(EulerTurnTest, IsEulerBitForBitWhicheverAnglesAreZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> values = {0.0f,   -0.0f,   5.0f,  -5.0f, 37.3f, -179.9f,
                                       1e-30f, -1e-45f, 3e38f, inf,   -inf,  nan};
    for (float x : values)
        for (float y : values)
            for (float z : values) {
                const Vector3 e{x, y, z};
                const Quaternion turn = EulerTurn(e), euler = Quaternion::Euler(e);
                EXPECT_TRUE(Same(turn.x, euler.x) && Same(turn.y, euler.y) && Same(turn.z, euler.z) &&
                            Same(turn.w, euler.w))
                    << e;
            }
}
} // namespace
