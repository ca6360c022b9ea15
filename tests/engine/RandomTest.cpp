/*
 * Checks the random source by drawing many samples from fixed seeds, so that a result repeats from
 * run to run.
 */
#include "engine/core/Random.h"
#include <gtest/gtest.h>
#include <set>

TEST(RandomTest, WholeNumbersReachBothEnds) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Int(8, 11);
        ASSERT_GE(v, 8);
        ASSERT_LE(v, 11);
        seen.insert(v);
    }
    // Both bounds are included, so 2000 draws must show all four values.
    EXPECT_EQ(seen, (std::set<int>{8, 9, 10, 11}));
    EXPECT_EQ(Random::Int(5, 5), 5);
}

TEST(RandomTest, RealsStayInTheClosedRangeAndSpheresInside) {
    Random::InitState(2);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Float(-2.0f, 2.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 2.0f);
    // The ends must be approached too: evenly spread, about 125 of the 5000 draws fall within 0.1
    // of each.
    EXPECT_LT(lo, -1.9f);
    EXPECT_GT(hi, 1.9f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random::InitState(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i)
        a.push_back(Random::Int(0, 1000));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Int(0, 1000), a[static_cast<size_t>(i)]);
}
