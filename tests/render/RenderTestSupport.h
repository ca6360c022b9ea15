#pragma once
// Helpers shared by the render model tests.
#include "engine/input/Screen.h"
#include "engine/math/Vector3.h"
#include "tests/support/EngineFixture.h"

inline void ExpectVecNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x of " << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, eps) << "y of " << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, eps) << "z of " << actual << " vs " << expected;
}

// An engine per test with the screen at its headless size, restored after,
// since Screen is global and a test may resize it.
class RenderModelTest : public EngineTest {
protected:
    RenderModelTest() { Screen::Reset(); }
    ~RenderModelTest() override { Screen::Reset(); }
};
