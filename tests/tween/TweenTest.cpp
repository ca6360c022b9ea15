/*
 * Steps an engine by hand at a fixed frame length and compares what tweens wrote with known end
 * values, frame counts and callback counts. The tweens read and write through small lambdas,
 * mostly onto one float of the fixture, and belong to an owner object, so their lifetime can be
 * tested along with their values. A tween moves only while frames run, so the tests make it, run a
 * counted number of frames and then look. End values are compared exactly, points on the way
 * mostly within a tolerance. Locals captured by reference by setters and callbacks have to outlive
 * the frames that may still call them.
 */
#include "engine/tween/Tween.h"
#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"
#include <cmath>
#include <string>
#include <vector>

namespace {
// The frame length behind the counts in the tests: a duration of d seconds takes 60 * d frames, so
// 0.5 s is 30.
constexpr float kDt = 1.0f / 60.0f;

class TweenTest : public EngineTest {
protected:
    void SetUp() override { owner = GameObject::Create("panel"); }

    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
    // Frames until the tween ends, at most `limit`.
    int RunUntilDone(Tween& t, int limit = 10000) {
        // The limit keeps a tween that does not end from hanging the test; the count returned is
        // then the limit itself, which fails the caller's comparison.
        int frames = 0;
        while (t.IsActive() && frames < limit) {
            engine.Frame(kDt);
            ++frames;
        }
        return frames;
    }

    GameObject* owner = nullptr;
    float value = 0.0f;
    // Counts setter calls, so that a test can show that nothing was written even where a write
    // would have left the same value.
    int writes = 0;
};
} // namespace

TEST(EasingTest, CurvesHitKnownValuesAndPinTheirEnds) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked points of the curves: InOutQuad is 2 * 0.25² = 0.125 in its first half and 1 - 2 *
    // 0.25² = 0.875 in its second. InBack dips below 0 and OutBack mirrors it past 1: 1 -
    // (-0.0877) = 1.0877.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number, so a curve is covered only if it stands between Linear and
    // InOutBounce; one added after InOutBounce needs a new upper end here and in the test below.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 7.0f), 1.0f) << e; // clamped
    }
    // A larger overshoot swings further past the end.
    float peak15 = 0, peakDefault = 0;
    // Samples the whole curve for its highest point: an overshoot of 1.5 peaks near 1.08, the
    // default near 1.10.
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        peak15 = std::max(peak15, Easing::Evaluate(Ease::OutBack, t, 1.5f));
        peakDefault = std::max(peakDefault, Easing::Evaluate(Ease::OutBack, t));
    }
    EXPECT_GT(peak15, 1.05f);
    EXPECT_GT(peakDefault, peak15);
}

TEST_F(TweenTest, EveryCurveEndsExactlyOnTheEndValueAfterItsDuration) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // Back to the start for the next curve, since the getter reads this value and the last
        // round left it at 0.7.
        value = 0.1f;
        bool done = false;
        Tween t = Tween::Float(owner, Get(), Set(), 0.7f, 0.5f).SetEase(static_cast<Ease>(e)).OnComplete([&] {
            done = true;
        });
        // Made now, it first moves next frame: 30 frames of 1/60 s make 0.5 s.
        EXPECT_EQ(RunUntilDone(t), 30) << e;
        EXPECT_TRUE(done);
        // Exact on purpose: start + (end - start) * 1 can round to a neighbour of 0.7 in floats,
        // so the last write has to be the end value itself.
        EXPECT_EQ(value, 0.7f) << e;
    }
}

TEST_F(TweenTest, VectorTweensLandExactlyOnTheirEndValues) {
    Vector2 anchored(13.0f, -1500.0f);
    Tween pos = Tween::AnchorPos(
                    owner, [&] { return anchored; }, [&](Vector2 p) { anchored = p; }, {0.1f, 0.3f}, 1.0f)
                    .SetEase(Ease::OutBack, 1.5f);
    Tween scale = Tween::LocalScale(owner->transform(), Vector3(1.2f, 1.2f, 1.2f) * 0.7f, 0.1f);
    // One frame more than the 60 of the longer tween; the scale tween is over after 6.
    Frames(61);
    EXPECT_FALSE(pos.IsActive());
    EXPECT_EQ(anchored, Vector2(0.1f, 0.3f));
    EXPECT_EQ(owner->transform()->localScale(), Vector3(1.2f, 1.2f, 1.2f) * 0.7f);
    (void)scale;
}

TEST_F(TweenTest, AnchorPosYMovesOnlyYAndKeepsAnotherWritersX) {
    Vector2 anchored(40.0f, 0.0f);
    Tween::AnchorPosY(
        owner, [&] { return anchored; }, [&](Vector2 p) { anchored = p; }, 200.0f, 0.3f)
        .SetEase(Ease::OutQuad);
    Frames(5);
    // The setter takes the whole vector, so the tween has to read x afresh for its writes. With an
    // x remembered from its start, the panel would jump back to 40.
    anchored.x = -75.0f; // a layout moves the panel sideways meanwhile
    Frames(20);
    EXPECT_EQ(anchored, Vector2(-75.0f, 200.0f));
}

TEST_F(TweenTest, YoyoLoopsComeBackToTheStartAndCompleteOnce) {
    value = 2.0f;
    int completions = 0;
    std::vector<float> atCycleEnds;
    Tween t = Tween::Float(owner, Get(), Set(), 5.0f, 0.25f)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(4, LoopType::Yoyo)
                  .OnComplete([&] { ++completions; });
    for (int cycle = 0; cycle < 4; ++cycle) {
        // A cycle of 0.25 s is 15 frames, so the samples fall on the turning points 5, 2, 5, 2.
        Frames(15);
        atCycleEnds.push_back(value);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 2.0f); // exact: an even count of yoyo cycles ends at the start
    EXPECT_NEAR(atCycleEnds[0], 5.0f, 1e-3f);
    EXPECT_NEAR(atCycleEnds[1], 2.0f, 1e-3f);
    // Further frames must not bring the callback a second time.
    Frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessYoyoWobbleSwingsAroundTheRotationItStartedFrom) {
    Transform* panel = owner->transform();
    panel->SetLocalEulerAngles({0, 0, 10});
    // Taken before the tween is made: the turn is relative, so the expected poses are this
    // rotation with the swing multiplied on its right.
    const Quaternion start = panel->localRotation();
    int completions = 0;
    Tween wobble = Tween::LocalRotateBy(panel, {0, 0, 5}, 1.0f)
                       .SetEase(Ease::InOutSine)
                       .SetLoops(-1, LoopType::Yoyo)
                       .OnComplete([&] { ++completions; });
    Frames(60); // one cycle: at +5 degrees
    EXPECT_NEAR(Quaternion::Angle(panel->localRotation(), start * Quaternion::Euler(0, 0, 5)), 0.0f, 0.05f);
    Frames(60 * 9); // ten cycles: back at the start
    EXPECT_NEAR(Quaternion::Angle(panel->localRotation(), start), 0.0f, 0.05f);
    EXPECT_TRUE(wobble.IsActive());
    EXPECT_EQ(completions, 0);

    // A press kills it where it is: the tilt stays.
    Frames(20);
    const Quaternion tilted = panel->localRotation();
    wobble.Kill();
    Frames(30);
    // Exact equality: after the kill not even a tiny write may reach the rotation.
    EXPECT_EQ(panel->localRotation(), tilted);
    EXPECT_EQ(completions, 0);
}

// Every write of a turn tween is start * Euler(angles * share), bit for bit,
// whichever axes it turns about and whatever sign the eased share has.
TEST_F(TweenTest, TurnTweensWriteExactlyTheStartTimesTheEulerTurnOfTheirShare) {
    struct Case {
        Vector3 euler;
        Ease ease;
    };
    // Turns about z alone stand beside turns that mix axes or use another one. The -0.0f entries
    // equal zero in a comparison but differ from it in their sign bit, which the bitwise check
    // would show; InBack supplies negative shares.
    const Case cases[] = {
        {{0, 0, 5}, Ease::InOutSine}, {{0, 0, -5}, Ease::Linear},    {{0, 0, 5}, Ease::InBack},
        {{0, 0, 0}, Ease::Linear},    {{-0.0f, 0, 5}, Ease::Linear}, {{0, -0.0f, 5}, Ease::Linear},
        {{3, 0, 5}, Ease::OutQuad},   {{0, 40, 0}, Ease::Linear},    {{1e-30f, 0, 1e30f}, Ease::Linear},
    };
    // A sixteenth is a power of two, so n * dt has no rounding error and the share computed here
    // is taken at the very time the tween has reached.
    constexpr float dt = 1.0f / 16.0f; // exact steps of the share
    Transform* panel = owner->transform();
    for (const Case& c : cases) {
        panel->SetLocalEulerAngles({0, 0, 10});
        const Quaternion start = panel->localRotation();
        Tween turn = Tween::LocalRotateBy(panel, c.euler, 1.0f).SetEase(c.ease);
        // Stops at 15/16, before the end of the one-second tween, so that only writes on the way
        // are compared.
        for (int n = 1; n < 16; ++n) {
            Frames(1, dt);
            const float share = Easing::Evaluate(c.ease, static_cast<float>(n * static_cast<double>(dt)));
            const Quaternion turned = share == 0.0f ? start : start * Quaternion::Euler(c.euler * share);
            const Quaternion expected = turned.normalized();
            EXPECT_TRUE(SameBits(panel->localRotation(), expected)) << c.euler << " share " << share;
        }
        // Without this the unfinished tween would go on writing to the panel while the next case
        // is measured.
        turn.Kill();
    }
}

TEST_F(TweenTest, KillLeavesTheValueAndKillWithCompletionFinishesOnce) {
    int completions = 0;
    Tween t = Tween::Float(owner, Get(), Set(), 1.0f, 1.0f).OnComplete([&] { ++completions; });
    // A third of the way, so the value lies strictly between both ends.
    Frames(20);
    const float mid = value;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    t.Kill();
    t.Kill(true); // already dead: nothing
    Frames(60);
    EXPECT_EQ(value, mid);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());

    value = 0.0f;
    Tween u = Tween::Float(owner, Get(), Set(), 3.0f, 1.0f).SetLoops(3).OnComplete([&] { ++completions; });
    Frames(10);
    // Stopped in the first of three loops: completing skips the rest, lands on the end value and
    // reports once.
    u.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    u.Kill(true);
    // Longer than the 180 frames the three loops would have taken, so a late completion would
    // show.
    Frames(200);
    EXPECT_EQ(completions, 1);

    Tween empty;
    empty.Kill(true); // an empty handle ignores it
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ChainedTweensFromCompletionRunInSequenceAndEachCallbackOnce) {
    // The exit slide: up by 200, then away to -2000.
    value = 100.0f;
    std::vector<std::string> events;
    Tween first = Tween::Float(owner, Get(), Set(), 300.0f, 0.3f).SetEase(Ease::OutQuad);
    // Attached after the declaration because the callback uses the handle `first` itself.
    first.OnComplete([&] {
        events.push_back(Str("up@", Time::frameCount, "=", value));
        first.Kill(true); // killing itself from its callback must not run it again
        // Made inside the callback, when the value already stands at 300, so the second slide
        // starts from there.
        Tween::Float(owner, Get(), Set(), -2000.0f, 0.4f).SetEase(Ease::InQuad).OnComplete([&] {
            events.push_back(Str("away@", Time::frameCount, "=", value));
        });
    });
    Frames(60);
    // 0.3 s is 18 frames. The second tween first moves on the frame after its creation and needs
    // 24 frames for 0.4 s: 18 + 24 = 42.
    EXPECT_EQ(events, (std::vector<std::string>{"up@18=300", "away@42=-2000"}));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    int completions = 0;
    Tween t = Tween::Float(owner, Get(), Set(), 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween scale = Tween::LocalScale(owner->transform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    Destroy(owner);
    Frames(1); // destroyed at the end of this frame
    // Counted only after the frame that destroys the owner, as the tween may still write during
    // that frame.
    const int writesBefore = writes;
    Frames(120);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(scale.IsActive());
    t.Kill(true); // completing a dead target's tween writes nothing either
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    // The manager must also have let go of both tweens, not merely have stopped moving them.
    EXPECT_EQ(engine.Service<TweenManager>().activeCount(), 0);
}

TEST_F(TweenTest, ScaledTweensWaitAtTimeScaleZeroAndRealTimeTweensRun) {
    Time::timeScale = 0.0f;
    float scaled = 0.0f;
    Tween::Float(
        owner, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    bool realDone = false;
    Tween real =
        Tween::Float(owner, Get(), Set(), 1.0f, 0.5f).SetUpdate(true).OnComplete([&] { realDone = true; });
    // 30 frames fill the half second and one is spare. Only the tween with SetUpdate(true)
    // advances, since scaled time stands still.
    Frames(31);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    // Time flows again, and the waiting tween now needs its full duration: nothing was counted
    // while the scale was zero.
    Time::timeScale = 1.0f;
    Frames(31);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, EndlessRestartLoopsNeverCompleteUntilKilledWithCompletion) {
    int completions = 0;
    Tween t =
        Tween::Float(owner, Get(), Set(), 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
            ++completions;
        });
    Frames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    // 600 frames are about 100 cycles of six frames, so this looks near a cycle's turn, where the
    // value must already come from the new cycle and not rest on the end.
    EXPECT_LT(value, 1.0f);
    t.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DegenerateDurationsCompleteOnTheNextFrame) {
    // NaN fails every ordered comparison, so a plain test for `duration <= 0` would let it
    // through; it has to end like zero.
    for (float duration : {0.0f, -3.0f, std::nanf("")}) {
        value = 0.0f;
        int completions = 0;
        Tween t = Tween::Float(owner, Get(), Set(), 4.0f, duration).OnComplete([&] { ++completions; });
        // Making the tween writes nothing, even with no duration; the end value comes with the
        // next frame.
        EXPECT_EQ(value, 0.0f);
        Frames(1);
        EXPECT_EQ(value, 4.0f) << duration;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, FromToWritesTheStartAtOnceAndKillAllStopsATargetsTweens) {
    Tween::FromTo<float>(owner, Set(), -1500.0f, 0.0f, 1.0f);
    // Checked before a frame has run: the start is written by the call itself, so the value is not
    // seen elsewhere first.
    EXPECT_EQ(value, -1500.0f);
    GameObject* other = GameObject::Create("other");
    float otherValue = 0.0f;
    Tween::Float(
        other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    Frames(10);
    // Returns how many tweens it stopped: the one of this owner, while the other object's runs on
    // to its end.
    EXPECT_EQ(Tween::KillAll(owner), 1);
    const float held = value;
    Frames(100);
    EXPECT_EQ(value, held);
    EXPECT_EQ(otherValue, 1.0f);
}
