/*
 * Tests how a chasing cat picks its speed, steers and stops. The first tests place a dot, focus
 * the attention on it by hand and call the state's own Update, so each request to the recording
 * body and each change of saveSpeed can be tied to one step. The order matters there: the
 * attention must already hold a record of the dot, and the first Update after a new target only
 * notes it. The later tests leave everything to the brain and step whole frames, checking only
 * which state the cat ends up in.
 */
#include "game/Cat/States/FocusingState.h"
#include "engine/core/Log.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/LogLines.h"
#include <cmath>

using namespace CatTest;

namespace {

// The chase driven step by step: the test places the target and calls the state's
// Update itself, so every step's request can be read.
class FocusingStateTest : public CatBrainTest {
protected:
    void SetUp() override {
        rig = MakeCat();
        // At -1 an idle cat makes no walks of its own, so the moves recorded later come from the
        // chase.
        rig.controller->activityLevel = -1.0f;
        dot = MakeDot({0, 0, 3});
        Steps(1);
        // The step before this gives the attention its record of the dot. Without that record at()
        // throws here, rather than letting a test run on with no target.
        record = rig.attention->interestedObjects.at(0);
        focusing = rig.State<Cat::CatState>("Focusing");
    }
    // Starts a chase as sight would, but at once. The position and both focus fields are set
    // before SetState, because entering already reads the distance, looks at the dot and sends a
    // first request.
    void Chase(const Vector3& at) {
        dot->transform()->SetPosition(at);
        rig.attention->currentFocusedObject = record;
        rig.attention->CurrentMostInterestedObject = dot->transform();
        rig.controller->SetState("Focusing");
    }
    // A point 0.9 from the cat, `degrees` around it.
    static Vector3 OnCircle(float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        // The cat stands at the origin, so going round this circle moves the target without
        // changing its distance. At 0.9 neither the limit for close targets nor the forced run for
        // far ones applies, which leaves the target's motion as the one cause of a speed change.
        return {0.9f * std::sin(r), 0, 0.9f * std::cos(r)};
    }
    CatRig rig;
    GameObject* dot = nullptr;
    std::shared_ptr<Cat::InterestObject> record;
    Cat::CatState* focusing = nullptr;
};

// How far ahead the dot lies when the chase starts, and the saveSpeed that entering must choose
// for it.
struct StartCase {
    float distance;
    int speed;
};

class FocusingStartTest : public FocusingStateTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FocusingStartTest, StartingSpeedFollowsTheDistanceButTheFirstRequestUsesTheOldOne) {
    // A known old speed, to tell the two values apart: with the dot at 0.5, saveSpeed becomes 4
    // while the request sent on entering still carries 2.
    rig.controller->saveSpeed = 2;
    // Must exist before Chase, since the line it looks for is written while the state is entered.
    LogCapture log;
    Chase({0, 0, GetParam().distance});
    EXPECT_EQ(rig.controller->saveSpeed, GetParam().speed);
    ASSERT_FALSE(rig.body->moves.empty());
    EXPECT_EQ(rig.body->lastMove().speed, 2.0f);
    EXPECT_EQ(rig.body->lastMove().target, dot->transform()->position());
    EXPECT_TRUE(log.Contains(Str("Entering Focusing State with initial speed: ", GetParam().speed)));
    EXPECT_TRUE(rig.body->isAttention);
    EXPECT_EQ(rig.body->lookedAt.get(), dot);
    EXPECT_EQ(rig.display->statuses.back(), 1);
    for (const char* stop : {"stopLying", "stopSit", "stopPlay"})
        EXPECT_TRUE(rig.body->Called(stop)) << stop;
}

// The expected speeds go 1, 2, 4 with no 3. The step from 1 to 2 falls between 0.2 and 0.3, and
// the one from 2 to 4 between 0.4 and 0.5.
INSTANTIATE_TEST_SUITE_P(Distances, FocusingStartTest,
                         ::testing::Values(StartCase{0.15f, 1}, StartCase{0.2f, 1}, StartCase{0.3f, 2},
                                           StartCase{0.4f, 2}, StartCase{0.5f, 4}));

TEST_F(FocusingStateTest, FirstStepOfANewTargetOnlyRecordsItThenEveryStepSteers) {
    Chase({0, 0, 0.9f});
    // Entering sends a request of its own, so the steps are counted from here and not from zero.
    const size_t afterEnter = rig.body->moves.size();
    focusing->Update();
    EXPECT_EQ(rig.body->moves.size(), afterEnter);
    focusing->Update();
    EXPECT_EQ(rig.body->moves.size(), afterEnter + 1);
    // The state remembers its targets: a later chase of the same dot steers at once.
    rig.controller->SetState("Lost");
    Chase({0, 0, 0.9f});
    // Taken afresh after the second entry, which adds another request. This time the first Update
    // must add one as well.
    const size_t again = rig.body->moves.size();
    focusing->Update();
    EXPECT_EQ(rig.body->moves.size(), again + 1);
}

TEST_F(FocusingStateTest, TargetMovingEveryStepSpeedsTheCatUpEveryTwentyFiveSteps) {
    Chase(OnCircle(0));
    // Spends the step that only records the new target, so that the next call is the first one
    // that can count as moving.
    focusing->Update();
    // Overrides the speed that entering chose from the distance, to leave room for two rises.
    rig.controller->saveSpeed = 1;
    float angle = 0;
    auto movingStep = [&] {
        angle += 4; // 0.063 along the circle: more than 0.05 a step
        dot->transform()->SetPosition(OnCircle(angle));
        focusing->Update();
    };
    for (int i = 0; i < 24; ++i)
        movingStep();
    // The count must be full before the speed changes: 24 moving steps leave it at 1 and the 25th
    // makes it 2, with the request of that same step already using it.
    EXPECT_EQ(rig.controller->saveSpeed, 1);
    movingStep();
    EXPECT_EQ(rig.controller->saveSpeed, 2);
    EXPECT_EQ(rig.body->lastMove().speed, 2.0f);
    // One still step starts the count again.
    for (int i = 0; i < 24; ++i)
        movingStep();
    // The dot stays where it is for this one call. Had the 24 steps before it been kept, the first
    // moving step afterwards would raise the speed. Instead it takes 25 new ones.
    focusing->Update();
    EXPECT_EQ(rig.body->lastMove().speed, 2.0f);
    for (int i = 0; i < 24; ++i)
        movingStep();
    EXPECT_EQ(rig.controller->saveSpeed, 2);
    movingStep();
    // The second rise doubles the speed from 2 to 4, the same values a start can choose.
    EXPECT_EQ(rig.controller->saveSpeed, 4);
    EXPECT_EQ(rig.body->lastMove().speed, 4.0f);
}

TEST_F(FocusingStateTest, SmallStepsOfTheTargetDoNotCountAsMoving) {
    Chase(OnCircle(0));
    focusing->Update();
    rig.controller->saveSpeed = 1;
    float angle = 0;
    // Sixty steps are more than twice the 25 that would raise the speed, so a step of 0.047
    // wrongly taken as moving would show.
    for (int i = 0; i < 60; ++i) {
        angle += 3; // 0.047 a step
        dot->transform()->SetPosition(OnCircle(angle));
        focusing->Update();
    }
    EXPECT_EQ(rig.controller->saveSpeed, 1);
}

// One distance with the speed put in before an Update and the speed that must come out of it.
struct CapCase {
    float distance;
    int speedBefore;
    int speedAfter;
};

class FocusingCapTest : public FocusingStateTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(FocusingCapTest, NoRunningCloseAndAlwaysRunningFar) {
    Chase({0, 0, GetParam().distance});
    focusing->Update();
    // Set after the recording step, so the next Update is the first to steer and has to correct
    // this value before sending it.
    rig.controller->saveSpeed = GetParam().speedBefore;
    focusing->Update();
    EXPECT_EQ(rig.controller->saveSpeed, GetParam().speedAfter);
    EXPECT_EQ(rig.body->lastMove().speed, static_cast<float>(GetParam().speedAfter));
}

// Running at 4 is cut to 2 at 0.8 but kept at 0.9. A walk at 1 is left alone at 0.5 and forced to
// 4 at 1.01. A speed of 0 is lifted to 1, so a chasing cat does not stand still.
INSTANTIATE_TEST_SUITE_P(Distances, FocusingCapTest,
                         ::testing::Values(CapCase{0.9f, 4, 4}, CapCase{0.8f, 4, 2}, CapCase{0.5f, 4, 2},
                                           CapCase{0.5f, 1, 1}, CapCase{1.01f, 1, 4}, CapCase{0.9f, 0, 1}));

TEST_F(FocusingStateTest, MissingTargetIsReportedAndNothingIsAsked) {
    Chase({0, 0, 0.9f});
    // Only the record is dropped. CurrentMostInterestedObject still points at the dot, so the
    // missing record alone must cause the error line and hold back the request.
    rig.attention->currentFocusedObject.reset();
    const size_t before = rig.body->moves.size();
    LogCapture log;
    focusing->Update();
    EXPECT_TRUE(HasLine(log, "Error in FocusingState Update: ", LogLevel::Error));
    EXPECT_EQ(rig.body->moves.size(), before);
}

// --- where the chase stops: the whole brain, frame by frame

struct StopCase {
    const char* name;
    // The name takes part in the result: at the same 0.55 an object named x is waited for, while
    // one named y is still chased.
    const char* objectName;
    Vector3 position;
    const char* expected;
};

class FocusingStopTest : public CatBrainTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(FocusingStopTest, ChaseStopsCloserToThingsBelowTheEyeThanAbove) {
    const StopCase& c = GetParam();
    CatRig rig = MakeCat();
    rig.controller->activityLevel = -1.0f;
    GameObject* thing = MakeThing(c.objectName, c.position, 0.02f);
    AddRecord(rig.attention, thing);
    // Enough frames for the attention to choose the thing and for the brain to go from idle to the
    // chase and, where the thing is near enough, on to waiting.
    Steps(6);
    EXPECT_EQ(rig.state(), c.expected) << c.name;
}

// The pairs close in on each limit from both sides: about 0.3 for things on the floor and about
// 0.4 for things at height 0.4.
INSTANTIATE_TEST_SUITE_P(
    Heights, FocusingStopTest,
    ::testing::Values(StopCase{"on the floor at 0.29", "dot", {0, 0, 0.29f}, "Waiting"},
                      StopCase{"on the floor at 0.31", "dot", {0, 0, 0.31f}, "Focusing"},
                      StopCase{"above the eye at 0.39", "dot", {0, 0.4f, 0.39f}, "Waiting"},
                      StopCase{"above the eye at 0.41", "dot", {0, 0.4f, 0.41f}, "Focusing"},
                      StopCase{"an object named x at 0.55", "x", {0, 0, 0.55f}, "Waiting"},
                      StopCase{"another object at 0.55", "y", {0, 0, 0.55f}, "Focusing"}));

TEST_F(CatBrainTest, DotOnTheCatSendsTheChaseToFinding) {
    CatRig rig = MakeCat();
    rig.controller->activityLevel = -1.0f;
    auto* laser = GameObject::Create("laser")->AddComponent<player::CameraManage>();
    laser->redDot = MakeDot({0, 0, 2});
    Steps(4);
    ASSERT_EQ(rig.state(), "Focusing");
    // The dot itself stays 2 away and in front. The flag alone must end the chase.
    laser->isDotInCat = true;
    Steps(2); // the next look finds it on the cat, the step after it the chase turns
    EXPECT_EQ(rig.state(), "Finding");
}

} // namespace
