/*
 * Tests what the cat does with no target: wandering, sitting, meowing, and leaving the idle state
 * when something is seen or heard. activityLevel selects the behaviour under test, and simulated
 * time is advanced by steps or seconds while the recording body, the display and the log keep what
 * the state asked for. Delays and choices are random, so the checks use ranges and wait just past
 * the longest possible delay. The body does not move by itself, so a test that needs an arrival or
 * a displacement sets the position. The last tests also cover the calm variant, Idle1, which is
 * reached through Init(1).
 */
#include "engine/core/Log.h"
#include "game/Cat/InterestPoint.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/LogLines.h"

using namespace CatTest;

namespace {

class IdleStateTest : public CatBrainTest {
protected:
    void SetUp() override { rig = MakeCat(); }
    // Counts only requests with a positive speed. A request to stand has speed 0 and a step back
    // is negative, and neither is a walk.
    int Walks() const {
        int walks = 0;
        for (const auto& m : rig.body->moves)
            if (m.speed > 0) ++walks;
        return walks;
    }
    CatRig rig;
};

TEST_F(IdleStateTest, ActivityAboveOneWalksAtTheFirstDecision) {
    rig.controller->activityLevel = 1.5f;
    Steps(1);
    ASSERT_EQ(rig.body->moves.size(), 1u);
    const auto& walk = rig.body->moves[0];
    EXPECT_TRUE(walk.speed == 1.0f || walk.speed == 2.0f);
    // The cat became idle at the origin, so its wander target lies within 2 of that spot on each
    // axis.
    EXPECT_LE(std::fabs(walk.target.x), 2.0f);
    EXPECT_LE(std::fabs(walk.target.z), 2.0f);
    EXPECT_EQ(walk.target.y, 0.0f);
    EXPECT_TRUE(rig.body->Called("stopSit"));
    EXPECT_TRUE(rig.body->Called("stopLying"));
}

TEST_F(IdleStateTest, ActivityZeroOnlySitsAndStandsUpAfterEightToFourteenSeconds) {
    rig.controller->activityLevel = 0.0f;
    Steps(1);
    ASSERT_EQ(rig.body->calls.size(), 1u);
    EXPECT_TRUE(rig.body->calls[0] == "startSit(1)" || rig.body->calls[0] == "startSit(2)");
    // The two waits bracket the sitting time: nothing at 7.9 s, then 14.1 s in total, just past
    // the longest sit of 14 s.
    Seconds(7.9f);
    EXPECT_FALSE(rig.body->Called("stopSit"));
    Seconds(6.2f);
    EXPECT_TRUE(rig.body->Called("stopSit"));
    // The cooldown of 10 to 20 s holds the next decision back; then it sits again.
    Seconds(80);
    // At activity 0 no request to move is made at all, not even one to stand.
    EXPECT_TRUE(rig.body->moves.empty());
    int sits = 0;
    // rfind from position 0 is a prefix test, so startSit(1) and startSit(2) both count.
    for (const std::string& c : rig.body->calls)
        if (c.rfind("startSit", 0) == 0) ++sits;
    EXPECT_GE(sits, 2);
}

TEST_F(IdleStateTest, ActivityMinusOneMeowsButNeverMoves) {
    rig.controller->activityLevel = -1.0f;
    LogCapture log;
    Seconds(30);
    EXPECT_TRUE(rig.body->moves.empty());
    EXPECT_TRUE(rig.body->calls.empty());
    // With at most about 8 s between meows, 30 s hold at least three, near 8, 16 and 24 s.
    EXPECT_GE(log.Count("Meow"), 3);
}

TEST_F(IdleStateTest, MeowIntervalIsRedrawnBetweenFiveAndEightSeconds) {
    rig.controller->activityLevel = -1.0f;
    LogCapture log;
    // The starting 0 stands for the moment the test begins, so the wait before the first meow is
    // checked like the gaps after it.
    std::vector<int> meowSteps{0};
    // 3000 steps of 0.02 s make 60 s. Even at the longest interval that gives seven meows, which
    // with the starting 0 makes the eight entries required below.
    for (int step = 1; step <= 3000; ++step) {
        const int before = log.Count("Meow");
        Steps(1);
        if (log.Count("Meow") > before) meowSteps.push_back(step);
    }
    ASSERT_GE(meowSteps.size(), 8u);
    for (size_t i = 1; i < meowSteps.size(); ++i) {
        const float gap = (meowSteps[i] - meowSteps[i - 1]) * kStep;
        EXPECT_GE(gap, 5.0f - 1e-3f);
        // A meow can only come on a step, so a drawn interval may run over by up to one step. It
        // must not fall short, and the lower bound allows for rounding only.
        EXPECT_LE(gap, 8.0f + kStep);
    }
}

TEST_F(IdleStateTest, CatFarFromWhereItBecameIdleWalksBackNearThatSpot) {
    rig.controller->activityLevel = 2.0f;
    Steps(1);
    ASSERT_EQ(rig.body->moves.size(), 1u);
    // Puts the cat on its own walk target, which the idle state must take as an arrival on the
    // next step.
    rig.MoveTo(rig.body->moves[0].target);
    Steps(1);
    ASSERT_EQ(rig.body->moves.size(), 2u);
    EXPECT_EQ(rig.body->moves[1].speed, 0.0f); // arrived: stand and pause 5 to 15 s
    // The cat is moved during the pause, well outside the area it wanders in.
    rig.MoveTo({6, 0, 0});
    LogCapture log;
    // Just past the longest pause of 15 s, so exactly one new walk has begun.
    Seconds(15.1f);
    ASSERT_EQ(rig.body->moves.size(), 3u);
    EXPECT_TRUE(log.Contains("Returning to initial position."));
    const Vector3 back = rig.body->moves[2].target;
    // The bounds are again around the origin, although the cat now stands at x = 6. The state
    // keeps the spot where it became idle and does not take the present position as its new
    // centre.
    EXPECT_LE(std::fabs(back.x), 2.0f);
    EXPECT_LE(std::fabs(back.z), 2.0f);
}

TEST_F(IdleStateTest, WalkInterruptedByAChaseEndsAndTheIdleCatDecidesAgain) {
    rig.controller->activityLevel = 2.0f;
    Steps(1);
    ASSERT_EQ(Walks(), 1);
    const Vector3 target = rig.body->moves[0].target;
    // The chase takes the cat away and ends standing, as the lost state leaves it.
    rig.MoveTo(target + Vector3(3, 0, 0));
    // The walk never arrived: the cat stands 3 away from its target when the state is left.
    // Entering idle again must therefore drop the old walk, or the cat would wait for an arrival
    // that no longer comes.
    rig.controller->SetState("Lost");
    rig.controller->SetState("Idle");
    Seconds(25); // at most a pending decision delay of 20 s
    EXPECT_GE(Walks(), 2) << "the cat never wanders again";
    // The new walk needs a new target. Resuming the old one would also count as a walk above.
    EXPECT_NE(rig.body->lastMove().target, target);
}

TEST_F(IdleStateTest, WalkThatComesNoCloserEndsAfterThreeSecondsAndAPause) {
    rig.controller->activityLevel = 2.0f;
    Steps(1);
    ASSERT_EQ(Walks(), 1);
    const Vector3 target = rig.body->moves[0].target;
    // The stand-in body never moves: the walk is blocked, as by a wall.
    Seconds(2.9f);
    // Still the single walk request: being blocked is not noticed before three seconds without
    // getting closer.
    EXPECT_EQ(rig.body->moves.size(), 1u);
    Seconds(0.2f);
    ASSERT_EQ(rig.body->moves.size(), 2u);
    EXPECT_EQ(rig.body->lastMove().speed, 0.0f);
    // The request to stand keeps the target of the walk it ends. Only the speed drops to 0.
    EXPECT_EQ(rig.body->lastMove().target, target);
    Seconds(15.1f); // the pause after a walk, 5 to 15 s, then a new walk
    EXPECT_EQ(Walks(), 2);
}

TEST_F(IdleStateTest, EnterStopsABodyStillMovingOnTheLastStatesRequest) {
    rig.controller->activityLevel = -1.0f;
    rig.MoveTo({1, 0, 1});
    rig.body->SetStandState({1, 0, 0.8f}, -2.5f); // a wait's step back
    rig.controller->SetState("Idle");
    EXPECT_EQ(rig.body->lastMove().speed, 0.0f);
    // The cat is told to stand at its own position, not at the point (1, 0, 0.8) the earlier
    // request was heading for.
    EXPECT_EQ(rig.body->lastMove().target, Vector3(1, 0, 1));
}

TEST_F(IdleStateTest, EnterClearsTheFocusAndShowsTheIdlePicture) {
    GameObject* dot = MakeDot({0, 0, 1});
    Steps(1);
    rig.attention->currentFocusedObject = rig.attention->interestedObjects.at(0);
    rig.attention->CurrentMostInterestedObject = dot->transform();
    // This and the flag below are set to the opposite of what entering idle leaves behind, so the
    // checks prove a change and not a default.
    rig.controller->newInterestObject = false;
    rig.body->isAttention = true;
    rig.controller->SetState("Idle");
    EXPECT_EQ(rig.attention->currentFocusedObject, nullptr);
    EXPECT_EQ(rig.attention->CurrentMostInterestedObject, nullptr);
    EXPECT_TRUE(rig.controller->newInterestObject);
    EXPECT_FALSE(rig.body->isAttention);
    EXPECT_EQ(rig.body->playerPosture, Cat::CatAnimation::PlayerPosture::Stand);
    EXPECT_EQ(rig.display->statuses.back(), 0);
}

// Whether the laser reports its dot as lying on the cat, and the state the cat must be in
// afterwards.
struct SightCase {
    const char* name;
    bool dotOnCat;
    const char* expected;
};

class IdleSightTest : public IdleStateTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(IdleSightTest, DotConfirmedInViewStartsTheChase) {
    rig.controller->activityLevel = -1.0f;
    auto* laser = GameObject::Create("laser")->AddComponent<player::CameraManage>();
    // The dot is in the same visible place in both cases. Only isDotInCat differs, and with it set
    // the idle cat must not start a chase.
    laser->redDot = MakeDot({0, 0, 1.5f});
    laser->isDotInCat = GetParam().dotOnCat;
    Steps(5);
    EXPECT_EQ(rig.state(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleSightTest,
                         ::testing::Values(SightCase{"dot on the floor", false, "Focusing"},
                                           SightCase{"dot on the cat", true, "Idle"}));

TEST_F(IdleStateTest, CalmIdleTurnsToTheDotOnTheNextStepAndNeverWanders) {
    GameObject* dot = MakeDot({0, 0, -2}); // behind the cat
    rig.controller->Init(1);
    // Drops what the change of idle state itself may have asked for, so the check below speaks
    // only of the three seconds.
    rig.body->moves.clear();
    Seconds(3);
    EXPECT_EQ(rig.state(), "Idle1");
    EXPECT_TRUE(rig.body->moves.empty());
    dot->transform()->SetPosition({0, 0, 1.5f});
    Steps(1); // the attention sees the dot and chooses it
    EXPECT_EQ(rig.state(), "Idle1");
    // The change takes two steps because the state acts on the choice the attention made in the
    // step before.
    Steps(1);
    EXPECT_EQ(rig.state(), "Focusing");
}

TEST_F(IdleStateTest, CalmIdleKeepsTheAttentionsChoice) {
    GameObject* dot = MakeDot({0, 0, -1.5f}); // behind the cat
    rig.controller->Init(1);
    Steps(1);
    // Chosen, then out of sight: the attention keeps it a while, the calm idle stays.
    rig.attention->currentFocusedObject = rig.attention->interestedObjects.at(0);
    rig.attention->CurrentMostInterestedObject = dot->transform();
    Seconds(1);
    EXPECT_EQ(rig.state(), "Idle1");
    EXPECT_EQ(rig.attention->CurrentMostInterestedObject.get(), dot->transform());
}

class IdleListeningTest : public IdleStateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IdleListeningTest, HeardPointLeadsToListening) {
    // The parameter is the name of the idle state to start from. MakeCat already leaves the cat in
    // Idle, so only Idle1 needs an Init.
    if (std::string(GetParam()) == "Idle1") rig.controller->Init(1);
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({3, 0, 3});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    Steps(1);
    rig.attention->TriggerInterestPoint(point);
    Steps(1);
    EXPECT_EQ(rig.state(), "Listening");
    ASSERT_FALSE(rig.body->moves.empty());
    EXPECT_EQ(rig.body->lastMove().target, spot->transform()->position());
    // The walk to a heard point is requested on entering, at speed 2, and status 2 is shown for
    // listening.
    EXPECT_EQ(rig.body->lastMove().speed, 2.0f);
    EXPECT_EQ(rig.display->statuses.back(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothIdles, IdleListeningTest, ::testing::Values("Idle", "Idle1"));

} // namespace
