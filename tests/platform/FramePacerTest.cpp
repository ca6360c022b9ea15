#include "engine/platform/desktop/FramePacer.h"
#include <gtest/gtest.h>

TEST(FramePacerTest, SwapIntervalMatchesTheDisplayToTheTarget) {
    struct Case {
        int target, refresh, interval;
        bool vsyncPaces;
    };
    const Case cases[] = {
        {60, 60, 1, true},  {30, 60, 2, true}, {90, 60, 1, true},   // 90 on 60 Hz: as fast as it goes
        {60, 120, 2, true}, {90, 90, 1, true}, {30, 144, 1, false}, // 4 refreshes give 36 fps: sleep instead
        {60, 75, 1, false}, {60, 0, 1, false}, {-1, 60, 1, true},
        {60, 59, 1, true}, // 59.94 Hz displays report 59
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::SwapInterval(c.target, c.refresh), c.interval)
            << c.target << " on " << c.refresh;
        EXPECT_EQ(FramePacer::VsyncPaces(c.target, c.refresh), c.vsyncPaces)
            << c.target << " on " << c.refresh;
    }
}

TEST(FramePacerTest, SleepsToTheDeadlineWhenVsyncCannotPace) {
    FramePacer pacer;
    // 60 fps asked of a 75 Hz display: each frame that took 4 ms waits out the rest of 1/60 s.
    double now = 0.0;
    for (int i = 0; i < 10; ++i) {
        now += 0.004;
        const double sleep = pacer.Pace(now, 60, 75);
        EXPECT_TRUE(pacer.limiting());
        EXPECT_GT(sleep, 0.0);
        now += sleep;
    }
    EXPECT_NEAR(now, 10.0 / 60.0 + 0.004, 1e-9);
}

TEST(FramePacerTest, LongStallDoesNotMakeItRush) {
    FramePacer pacer;
    double now = 0.0;
    now += pacer.Pace(now, 30, 0);
    now += 2.0; // the window was dragged, a level loaded...
    const double sleep = pacer.Pace(now, 30, 0);
    EXPECT_NEAR(sleep, 1.0 / 30.0, 1e-9) << "one whole frame from now, not a burst of catch-up frames";
}

TEST(FramePacerTest, VsyncThatDoesNotHoldTheRateIsReplacedBySleeping) {
    FramePacer pacer;
    double now = 0.0;
    // A 60 Hz display whose swaps return at once (a virtual display): 1 ms frames.
    bool limited = false;
    for (int i = 0; i < 100 && !limited; ++i) {
        now += 0.001;
        now += pacer.Pace(now, 60, 60);
        limited = pacer.limiting();
    }
    EXPECT_TRUE(limited);
    // Swaps that do wait for the display keep vsync in charge.
    FramePacer steady;
    now = 0.0;
    for (int i = 0; i < 100; ++i) {
        now += 1.0 / 60.0;
        EXPECT_EQ(steady.Pace(now, 60, 60), 0.0);
    }
    EXPECT_FALSE(steady.limiting());
}

TEST(FramePacerTest, AsFastAsPossibleNeverSleeps) {
    FramePacer pacer;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(pacer.Pace(i * 0.001, -1, 0), 0.0);
}
