/*
 * Tests the states beyond plain idling and chasing: waiting, playing, finding, lost, listening and
 * jumping, and the handovers between them. The shared fixture builds a cat that does not wander
 * and notes each state switch as "From>To". Some tests let the attention find a dot and step the
 * brain, while others focus an object and set the state directly. Timing is often pinned to a
 * single step by checking the state just before and just after the switch. The sound tests at the
 * end add a sound-effect player and recognise each effect by the name of its clip.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/Cat/InterestPoint.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/LogLines.h"
#include <algorithm>

using namespace CatTest;
using Reason = Cat::CatAttention::InterestChangeReason;

namespace {

class CatStatesTest : public CatBrainTest {
protected:
    void SetUp() override {
        rig = MakeCat();
        rig.controller->activityLevel = -1.0f;
        // The callback is static and captures this fixture, so TearDown has to clear it. Left in
        // place, it would write into the switches of a destroyed test at the next cat's switch.
        Cat::CatController::onStateSwitched = [this](const Cat::CatController&, const std::string& from,
                                                     const std::string& to) {
            switches.push_back(from + ">" + to);
        };
    }
    void TearDown() override { Cat::CatController::onStateSwitched = nullptr; }
    // Focuses the attention on `thing` as sight would.
    void Focus(GameObject* thing) {
        // Only an object the attention already has on record can be focused fully. For one without
        // a record, currentFocusedObject keeps its old value and just the transform is set, which
        // is why the callers add a record and step first.
        for (const auto& record : rig.attention->interestedObjects)
            if (record->objTransform.get() == thing->transform())
                rig.attention->currentFocusedObject = record;
        rig.attention->CurrentMostInterestedObject = thing->transform();
    }
    bool Switched(const std::string& transition) const {
        return std::find(switches.begin(), switches.end(), transition) != switches.end();
    }
    CatRig rig;
    // Holds the switches in the order they happen. Tests clear it when only the later ones matter.
    std::vector<std::string> switches;
};

// --- waiting

TEST_F(CatStatesTest, WaitAfterThreeSecondsTurnsIntoPlayAndLaterWaitsKeepCounting) {
    // At 0.25 the dot is inside the 0.3 or so at which a chase of a floor target stops, so the
    // chase turns into a wait almost at once.
    GameObject* dot = MakeDot({0, 0, 0.25f});
    Steps(3);
    ASSERT_EQ(rig.state(), "Waiting");
    Seconds(2.9f);
    EXPECT_EQ(rig.state(), "Waiting");
    Seconds(0.2f);
    EXPECT_EQ(rig.state(), "PlayA");
    EXPECT_FALSE(rig.controller->newInterestObject);

    // Just outside the 0.55 the play reaches, so the very next step must hand the cat back to the
    // chase.
    dot->transform()->SetPosition({0, 0, 0.58f});
    Steps(1);
    EXPECT_EQ(rig.state(), "Focusing");
    dot->transform()->SetPosition({0, 0, 0.25f});
    // From here three steps must be enough for both switches. If the wait's clock started again at
    // zero, the cat would still be waiting.
    switches.clear();
    Steps(3);
    // The earlier wait's time still counts: the next wait plays at its first decision.
    EXPECT_EQ(switches, (std::vector<std::string>{"Focusing>Waiting", "Waiting>PlayA"}));
}

// Between the play's reach (0.55) and the wait's (0.6) the wait used to hand over
// to a play that gave the cat back to the chase one step later.
struct WaitEndCase {
    float dotAt;      // how far off the dot is held when the three seconds are up
    const char* next; // the state the wait hands over to
};
// Lets the test framework name a failing case by its distance instead of printing raw bytes.
std::ostream& operator<<(std::ostream& out, const WaitEndCase& c) {
    return out << "dot at " << c.dotAt << " m";
}
class WaitEndTest : public CatStatesTest, public ::testing::WithParamInterface<WaitEndCase> {};

TEST_P(WaitEndTest, AWaitEndsInPlayOnlyWithTheTargetWithinThePlaysReach) {
    GameObject* dot = MakeDot({0, 0, 0.25f});
    Steps(3);
    ASSERT_EQ(rig.state(), "Waiting");
    // Stops half a second short of the three, so the dot can be moved while the cat still waits.
    // The 0.6 s below then carry it past the limit.
    Seconds(2.5f);
    ASSERT_EQ(rig.state(), "Waiting");
    // Both distances lie within the 0.6 the wait tolerates, so the move alone does not end it. The
    // choice is made when the time is up: 0.5 is within the play's reach and 0.58 is not.
    dot->transform()->SetPosition({0, 0, GetParam().dotAt});
    switches.clear();
    Seconds(0.6f);
    ASSERT_FALSE(switches.empty());
    // Only the first switch is compared, as the cat may well switch again in the time that is
    // left.
    EXPECT_EQ(switches.front(), std::string("Waiting>") + GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Distances, WaitEndTest,
                         ::testing::Values(WaitEndCase{0.5f, "PlayA"}, WaitEndCase{0.58f, "Focusing"}));

TEST_F(CatStatesTest, WaitingCatFollowsATargetThatMovesAway) {
    GameObject* dot = MakeDot({0, 0, 0.25f});
    Steps(4);
    ASSERT_EQ(rig.state(), "Waiting");
    // Beyond 0.6 the wait is broken off at once, without waiting for the three seconds.
    dot->transform()->SetPosition({0, 0, 0.7f});
    Steps(1);
    EXPECT_EQ(rig.state(), "Focusing");
}

TEST_F(CatStatesTest, WaitingCatStepsBackFromATargetTooCloseAndStandsOnceFarEnough) {
    GameObject* dot = MakeDot({0, 0, 0.15f});
    Steps(4);
    ASSERT_EQ(rig.state(), "Waiting");
    rig.body->moves.clear();
    Steps(5);
    // The step back is asked for again on every step while the target is too close. Standing, by
    // contrast, is asked for once.
    ASSERT_EQ(rig.body->moves.size(), 5u);
    for (const auto& m : rig.body->moves)
        EXPECT_EQ(m.speed, -2.5f);
    dot->transform()->SetPosition({0, 0, 0.3f}); // as if the cat had stepped back
    rig.body->moves.clear();
    Steps(5);
    ASSERT_EQ(rig.body->moves.size(), 1u) << "one request to stand, then nothing";
    EXPECT_EQ(rig.body->moves[0].speed, 0.0f);
    // Leaving the wait in mid-step ends the step back too.
    dot->transform()->SetPosition({0, 0, 0.15f});
    Steps(2);
    // Confirms that the cat is stepping back again. Without this the final check could pass on a
    // body that was already standing.
    ASSERT_EQ(rig.body->lastMove().speed, -2.5f);
    rig.attention->CurrentInterestChangeReason = Reason::InterestLost;
    Steps(1);
    EXPECT_EQ(rig.state(), "Idle");
    // The negative speed must not outlive the wait, or the idle cat would go on sliding backwards.
    EXPECT_EQ(rig.body->verticalSpeed, 0.0f);
}

TEST_F(CatStatesTest, WaitingEnterAndExitSetPoseFlagsAndLogLines) {
    GameObject* dot = MakeDot({0, 0, 0.25f});
    LogCapture log;
    Steps(3);
    ASSERT_EQ(rig.state(), "Waiting");
    EXPECT_TRUE(log.Contains("Entering Waiting State."));
    EXPECT_TRUE(rig.body->Called("startWait"));
    EXPECT_EQ(rig.body->playerPosture, Cat::CatAnimation::PlayerPosture::Play);
    EXPECT_EQ(rig.display->statuses.back(), 3);
    EXPECT_EQ(rig.body->lookedAt.get(), dot);
    // Left by a direct switch, to show that leaving the wait cleans up the pose whatever the next
    // state is.
    rig.controller->SetState("Lost");
    EXPECT_TRUE(log.Contains("Exiting Waiting State."));
    EXPECT_TRUE(rig.body->Called("stopWait"));
    EXPECT_FALSE(rig.controller->newInterestObject);
}

TEST_F(CatStatesTest, ListeningReachesThePointAndWaitsThereUntilThePointsWaitEnds) {
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 0.2f});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    Steps(1);
    rig.attention->TriggerInterestPoint(point);
    // Within 2 of the point from the start: the attention's 5 s there begin at once.
    Seconds(4.9f);
    // The cat reaches the point, waits and stays there, with no play in between, although 4.9 s
    // are longer than the three seconds after which a wait on a dot turns into play.
    EXPECT_EQ(switches, (std::vector<std::string>{"Idle>Listening", "Listening>Waiting"}));
    EXPECT_EQ(rig.display->statuses.back(), 3);
    Seconds(0.2f);
    // Lost sees nothing focused and idles on its first decision.
    EXPECT_EQ(switches,
              (std::vector<std::string>{"Idle>Listening", "Listening>Waiting", "Waiting>Lost", "Lost>Idle"}));
}

struct ReachCase {
    const char* name;
    // Height matters here: a point above the cat must count as reached by its horizontal distance.
    Vector3 point;   // the cat stands at the origin and never moves
    // The exact number of steps until the switch, so a change of a single step in the timing fails
    // the test.
    int stepsToWait; // after the step that entered listening
};

class ListeningReachTest : public CatStatesTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ListeningReachTest, ListeningCatWaitsBeneathAPointOrWhereItComesNoCloser) {
    const ReachCase& c = GetParam();
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition(c.point);
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    rig.attention->waitTimeAtInterestPoint = 60.0f; // the point's own wait does not end the test
    Steps(1);
    rig.attention->TriggerInterestPoint(point);
    Steps(1);
    ASSERT_EQ(rig.state(), "Listening") << c.name;
    // One step short of the switch. For a count of 1 this runs no step and simply checks the
    // entered state again.
    Steps(c.stepsToWait - 1);
    EXPECT_EQ(rig.state(), "Listening") << c.name;
    Steps(1);
    EXPECT_EQ(rig.state(), "Waiting") << c.name;
}

// The last count adds up from the times: 2 s before steering starts and 1 s without progress are
// 150 steps of 0.02 s, and the switch comes on the next one, 151.
INSTANTIATE_TEST_SUITE_P(
    Points, ListeningReachTest,
    ::testing::Values(ReachCase{"on the floor under the nose", {0, 0, 0.2f}, 1},
                      // 0.3 up: never within 0.25 in 3D, yet the cat stands right beneath it.
                      ReachCase{"on a shelf above the cat", {0, 0.3f, 0.1f}, 1},
                      // Steering every step from 2 s on, no closer for 1 s after that.
                      ReachCase{"out of reach", {0, 0, 1.5f}, 151}));

TEST_F(CatStatesTest, WaitAtAPointTheCatCouldNotGetNearEndsAfterThePointsWaitTime) {
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 4}); // beyond the 2 at which the point's wait begins
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    Steps(1);
    rig.attention->TriggerInterestPoint(point);
    // Past the 2 s and 1 s after which listening gives up, so the cat is now waiting 4 away from
    // the point.
    Seconds(3.1f);
    ASSERT_EQ(rig.state(), "Waiting");
    // The point's 5 s run from the start of this wait, because the cat never came within 2 of it.
    // They are not yet over after 4.9 s.
    Seconds(4.9f);
    EXPECT_EQ(rig.state(), "Waiting");
    Seconds(0.2f);
    EXPECT_EQ(rig.state(), "Idle");
    // The point must be let go together with the wait. If it stayed focused, it could call the cat
    // back to the same place it cannot reach.
    EXPECT_EQ(rig.attention->currentFocusedPoint, nullptr);
}

TEST_F(CatStatesTest, LostFocusEndsTheWait) {
    MakeDot({0, 0, 0.25f});
    Steps(4);
    ASSERT_EQ(rig.state(), "Waiting");
    // Sets the reason by hand, as if the attention had just dropped the target. The dot is still
    // there, so it is the reason that ends the wait.
    rig.attention->CurrentInterestChangeReason = Reason::InterestLost;
    Steps(1);
    EXPECT_EQ(rig.state(), "Idle");
}

// --- play

struct PlayKindCase {
    const char* name;
    // The kind depends on this height minus 0.25: below the eye is kind 1, from the eye up to
    // about 0.3 above it is kind 4, and higher still starts no play.
    float height; // of the target; the eye is at 0.25
    const char* play;
};

class PlayKindTest : public CatStatesTest, public ::testing::WithParamInterface<PlayKindCase> {};

TEST_P(PlayKindTest, PlayKindFollowsTheTargetsHeightAgainstTheEye) {
    const PlayKindCase& c = GetParam();
    GameObject* toy = MakeThing("toy", {0, c.height, 0.3f});
    AddRecord(rig.attention, toy);
    Steps(1);
    Focus(toy);
    LogCapture log;
    rig.controller->SetState("PlayA");
    int plays = 0;
    // Counting by prefix catches a second play of another kind, which looking for the expected
    // call alone would miss.
    for (const std::string& call : rig.body->calls)
        if (call.rfind("startPlay", 0) == 0) ++plays;
    if (c.play[0]) {
        EXPECT_TRUE(rig.body->Called(c.play)) << c.name;
        EXPECT_EQ(plays, 1) << c.name;
    } else {
        EXPECT_EQ(plays, 0) << c.name;
    }
    // Playing resets the speed to 1 and has the cat stand, so nothing of an earlier run is carried
    // into the play.
    EXPECT_EQ(rig.controller->saveSpeed, 1);
    EXPECT_EQ(rig.body->lastMove().speed, 0.0f);
    EXPECT_EQ(rig.display->statuses.back(), 1);
    EXPECT_TRUE(log.Contains("Entering Play State A."));
}

INSTANTIATE_TEST_SUITE_P(Heights, PlayKindTest,
                         ::testing::Values(PlayKindCase{"below the eye", 0.0f, "startPlay(1)"},
                                           PlayKindCase{"at the eye", 0.25f, "startPlay(4)"},
                                           PlayKindCase{"0.29 above the eye", 0.54f, "startPlay(4)"},
                                           PlayKindCase{"0.31 above the eye", 0.56f, ""}));

TEST_F(CatStatesTest, PlayLogsItsKindAndRequest) {
    GameObject* toy = MakeThing("toy", {0, 0, 0.3f});
    AddRecord(rig.attention, toy);
    Steps(1);
    Focus(toy);
    LogCapture log;
    rig.controller->SetState("PlayA");
    // The first number is the kind chosen from the height. The second is the pending request,
    // where -1 means there is none.
    EXPECT_TRUE(log.Contains("small:1,  and playState:-1"));
}

struct RequestCase {
    // Put into the controller's playState, where entering the play picks it up.
    int request;
    const char* call;
};

class PlayRequestTest : public CatStatesTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(PlayRequestTest, LevelScriptsRequestIsPlayedOnceAndConsumed) {
    GameObject* toy = MakeThing("toy", {0, 0, 0.3f});
    AddRecord(rig.attention, toy);
    Steps(1);
    Focus(toy);
    rig.controller->playState = GetParam().request;
    rig.controller->SetState("PlayA");
    EXPECT_TRUE(rig.body->Called(GetParam().call));
    int plays = 0;
    for (const std::string& call : rig.body->calls)
        if (call.rfind("startPlay", 0) == 0) ++plays;
    // The request replaces the play of the target's height (a toy below the eye: kind 1).
    EXPECT_EQ(plays, std::string(GetParam().call) == "startWait" ? 0 : 1);
    // Entering the play uses the request up. If it stayed set, the cat's next play would repeat it
    // instead of following the target's height.
    EXPECT_EQ(rig.controller->playState, -1);
}

// Request 10 gives the waiting pose and no play at all, while 1 and 4 start the play of the same
// number. For 4 this differs from the kind 1 that the low toy would give by itself.
INSTANTIATE_TEST_SUITE_P(Requests, PlayRequestTest,
                         ::testing::Values(RequestCase{10, "startWait"}, RequestCase{1, "startPlay(1)"},
                                           RequestCase{4, "startPlay(4)"}));

// A level's request 2 for a toy just before the cat, as the cat starts to play with it.
class PlayRequestTwoTest : public CatStatesTest {
protected:
    GameObject* PlayWithToy() {
        GameObject* toy = MakeThing("toy", {0, 0, 0.3f});
        AddRecord(rig.attention, toy);
        Steps(1);
        Focus(toy);
        // Must be set before SetState, since the request is read when the play is entered.
        rig.controller->playState = 2;
        rig.controller->SetState("PlayA");
        return toy;
    }
};

TEST_F(PlayRequestTwoTest, PlaysTwoSecondsThenWaitsWhereItPlays) {
    PlayWithToy();
    EXPECT_EQ(rig.body->calls.back(), "startPlay(2)");
    // Unlike the other requests, 2 is kept until its two seconds have passed.
    EXPECT_EQ(rig.controller->playState, 2);
    rig.body->calls.clear();
    LogCapture log;
    Seconds(1.9f);
    EXPECT_TRUE(rig.body->calls.empty());
    Seconds(0.2f);
    ASSERT_EQ(rig.state(), "PlayA");
    EXPECT_TRUE(log.Contains("两秒之期已到！"));
    // The order counts: the play's pose has to end before the waiting pose begins. The state stays
    // PlayA, so only the pose changes.
    EXPECT_EQ(rig.body->calls, (std::vector<std::string>{"stopPlay", "startWait"}));
    EXPECT_EQ(rig.controller->playState, -1);
}

// Where the cat went one second into the request's play, with the toy moved to
// where it sends the cat there.
struct LeftPlayCase {
    const char* state;
    // Moved behind the cat for Idle and Lost so that it does not start a new chase, and put in
    // front of it for Focusing so that the chase has something to follow.
    Vector3 toyAt;
};
// Prints a failing case by its state alone, as the position follows from it.
void PrintTo(const LeftPlayCase& c, std::ostream* os) {
    *os << c.state;
}

class PlayRequestTwoLeftTest : public PlayRequestTwoTest, public testing::WithParamInterface<LeftPlayCase> {};

TEST_P(PlayRequestTwoLeftTest, ACatThatLeftThePlayGetsNoWaitAndMovesOn) {
    GameObject* toy = PlayWithToy();
    rig.controller->activityLevel = 2.0f; // an idle cat walks at its first decision
    // Halfway through the two seconds, so their end comes after the cat has already left the play.
    Seconds(1);
    toy->transform()->SetPosition(GetParam().toyAt);
    rig.controller->SetState(GetParam().state);
    // Cleared after the switch, since leaving the play and entering the next state make calls of
    // their own.
    rig.body->calls.clear();
    rig.body->moves.clear();
    LogCapture log;
    // Together with the second before, this is 2.1 s, just past the end of the request.
    Seconds(1.1f);
    // The two seconds end as ever: the line, and the request used up...
    EXPECT_TRUE(log.Contains("两秒之期已到！"));
    EXPECT_EQ(rig.controller->playState, -1);
    // Gives even the lost cat time to act: it searches for 2 s, goes idle and then walks at its
    // first decision.
    Seconds(3);
    // ...but the pose of a play the cat has left does not come: it walks or chases on.
    EXPECT_FALSE(rig.body->Called("startWait"));
    // A waiting pose would hold the cat in place, so one request with a positive speed shows it is
    // free to move.
    EXPECT_TRUE(std::any_of(rig.body->moves.begin(), rig.body->moves.end(),
                            [](const CatTest::RecordingBody::Move& m) { return m.speed > 0.0f; }));
}

INSTANTIATE_TEST_SUITE_P(LeftFor, PlayRequestTwoLeftTest,
                         ::testing::Values(LeftPlayCase{"Idle", {0, 0, -3}}, LeftPlayCase{"Lost", {0, 0, -3}},
                                           LeftPlayCase{"Focusing", {0, 0, 1.5f}}),
                         [](const testing::TestParamInfo<LeftPlayCase>& info) { return info.param.state; });

TEST_F(PlayRequestTwoTest, ACatBackInPlayBeforeTheTwoSecondsKeepsItsNewPlay) {
    GameObject* toy = PlayWithToy();
    Seconds(1);
    // Replaces the 2 that is still pending. Left as it was, entering the play again would start a
    // new two-second play and blur which timer is being tested.
    rig.controller->playState = 1; // the next play is a plain one, not a second short play
    rig.controller->SetState("Focusing");
    toy->transform()->SetPosition({0, 0, 0.3f});
    rig.controller->SetState("PlayA");
    // The second play's own start is dropped, so an empty list after 2.1 s means the first play's
    // end touched nothing.
    rig.body->calls.clear();
    Seconds(1.1f);
    ASSERT_EQ(rig.state(), "PlayA");
    EXPECT_TRUE(rig.body->calls.empty()) << "the first play's wait came into the second";
}

TEST_F(CatStatesTest, PlayEndsAtOnceWhenTheFocusIsLost) {
    MakeDot({0, 0, 0.25f});
    Steps(3);
    // Changed while the cat is still waiting, before the switch to play that the next line waits
    // for.
    rig.controller->newInterestObject = false;
    // Long enough for the three seconds of waiting to run out and the play to begin.
    Seconds(3.2f);
    ASSERT_EQ(rig.state(), "PlayA");
    rig.attention->CurrentInterestChangeReason = Reason::InterestLost;
    LogCapture log;
    Steps(1);
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_TRUE(log.Contains("go to Idle"));
    EXPECT_TRUE(log.Contains("Exiting Play State A."));
}

// --- finding and lost

TEST_F(CatStatesTest, LostGivesUpExactlyTwoSecondsAfterEnter) {
    GameObject* toy = MakeThing("toy", {0, 0, -3}); // behind the cat: focused, never seen
    AddRecord(rig.attention, toy);
    Steps(1);
    // Focus is set by hand because the toy is out of view. It gives the lost state something to
    // wait for, as with no focus at all it would give up on its first step.
    Focus(toy);
    LogCapture log;
    rig.controller->SetState("Lost");
    EXPECT_TRUE(log.Contains("Entering Lost State."));
    EXPECT_TRUE(rig.body->Called("startLost"));
    EXPECT_FALSE(rig.body->isAttention);
    // The request carries the toy's position with speed 0: the cat turns its interest there but
    // does not walk.
    EXPECT_EQ(rig.body->lastMove().target, toy->transform()->position());
    EXPECT_EQ(rig.body->lastMove().speed, 0.0f);
    // 100 steps of 0.02 s are exactly 2 s and the cat is still lost. The 101st step is the one
    // that gives up.
    Steps(100); // 2 s of steps accumulated
    EXPECT_EQ(rig.state(), "Lost");
    Steps(1);
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_TRUE(log.Contains("Exiting Lost State."));
    EXPECT_TRUE(rig.body->Called("stopLost"));
}

TEST_F(CatStatesTest, LostWithNothingFocusedIdlesAtOnceAndStandsWhereItIs) {
    rig.MoveTo({1, 0, 1});
    rig.controller->SetState("Lost");
    // With no target to name, the request uses the cat's own position, so it stands where it is
    // and is not drawn to the origin.
    EXPECT_EQ(rig.body->lastMove().target, Vector3(1, 0, 1));
    Steps(1);
    EXPECT_EQ(rig.state(), "Idle");
}

struct FindingCase {
    const char* name;
    // The height of the last seen spot, which lies at z = 2 in each case. It decides whether a cat
    // standing beneath the spot counts as near.
    float lastSeenHeight;
    Vector3 catAt;
    int stepsToLost;
};

class FindingTest : public CatStatesTest, public ::testing::WithParamInterface<FindingCase> {};

TEST_P(FindingTest, FindingGivesUpNearTheLastSeenSpotOrAfterASecondOfStandingStill) {
    const FindingCase& c = GetParam();
    GameObject* toy = MakeThing("toy", {0, 0, -3});
    AddRecord(rig.attention, toy);
    Steps(1);
    Focus(toy);
    // Written by hand, since the toy behind the cat was never seen and the attention has no spot
    // of its own. It must be there before SetState, because entering sends the cat to it.
    rig.attention->lstPosition = {0, c.lastSeenHeight, 2};
    rig.MoveTo(c.catAt);
    rig.controller->SetState("Finding");
    EXPECT_EQ(rig.body->lastMove().target, rig.attention->lstPosition);
    // Shows the cat still looking one step before the end, so the count is exact and not just an
    // upper limit.
    Steps(c.stepsToLost - 1);
    EXPECT_EQ(rig.state(), "Finding") << c.name;
    Steps(1);
    EXPECT_EQ(rig.state(), "Lost") << c.name;
}

// A cat 0.5 short of a floor spot gives up on the first step. From farther off it takes 50 steps,
// 1 s of standing still, and one more. Beneath the spot one up, the cat is 0.1 away on the floor
// but about 1 in space, so it is not near and has to use up the second.
INSTANTIATE_TEST_SUITE_P(Spots, FindingTest,
                         ::testing::Values(FindingCase{"near a spot on the floor", 0.0f, {0, 0, 1.5f}, 1},
                                           FindingCase{"far from a spot on the floor", 0.0f, {0, 0, 0}, 51},
                                           FindingCase{"near a spot one up", 1.0f, {0, 0, 1.9f}, 51}));

TEST_F(CatStatesTest, FindingCatThatKeepsMovingKeepsLooking) {
    GameObject* toy = MakeThing("toy", {0, 0, -3});
    AddRecord(rig.attention, toy);
    Steps(1);
    Focus(toy);
    rig.attention->lstPosition = {0, 0, 20};
    rig.controller->SetState("Finding");
    // Over 100 steps the cat covers 11 of the 20, so it never gets near the spot. These are 2 s,
    // twice what a cat standing still is given, so it is the movement that keeps it looking.
    for (int i = 0; i < 100; ++i) {
        rig.MoveTo(rig.position() + Vector3(0, 0, 0.11f));
        Steps(1);
    }
    EXPECT_EQ(rig.state(), "Finding");
}

TEST_F(CatStatesTest, FocusSeenAgainWhileFindingResumesTheChase) {
    GameObject* dot = MakeDot({0, 0, 2});
    Steps(3);
    ASSERT_EQ(rig.state(), "Focusing");
    // Stands halfway between the cat and the dot and hides it without moving it.
    GameObject* wall = MakeWall({0, 0.2f, 1}, {3, 1, 0.05f});
    Steps(2); // the next visibility pass hides the dot, the step after it notices
    EXPECT_EQ(rig.state(), "Finding");
    // The last seen place is where the dot still is, which is what the finding cat walks to.
    EXPECT_EQ(rig.attention->lstPosition, dot->transform()->position());
    // Removed at once and not at the end of a frame, so the next two steps already have a clear
    // view.
    DestroyImmediate(wall);
    Steps(2);
    EXPECT_EQ(rig.state(), "Focusing");
}

// --- listening

struct PointEndCase {
    const char* name;
    // Sets whether the dot comes into view before the point's focus is taken away.
    bool dotInView; // what sight has chosen when the point's focus ends
    const char* next;
};

class ListeningPointEndTest : public CatStatesTest, public ::testing::WithParamInterface<PointEndCase> {};

TEST_P(ListeningPointEndTest, ListeningCatWhosePointIsGoneIdlesOrChasesWhatItSees) {
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 5});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    // Present in both cases, so they differ only in whether the dot is moved in front of the cat.
    GameObject* dot = MakeDot({0, 0, -3}); // behind the cat
    Steps(1);
    rig.attention->TriggerInterestPoint(point);
    Steps(1);
    ASSERT_EQ(rig.state(), "Listening");
    if (GetParam().dotInView) dot->transform()->SetPosition({0, 0, 1.5f});
    // As when the point's wait ends before the cat arrives.
    rig.attention->currentFocusedPoint = nullptr;
    // With both focus fields empty, listening has nothing left to walk to and must decide by what
    // the attention sees.
    rig.attention->currentFocusedObject.reset();
    Steps(3);
    EXPECT_EQ(rig.state(), GetParam().next) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Ends, ListeningPointEndTest,
                         ::testing::Values(PointEndCase{"nothing in sight", false, "Idle"},
                                           PointEndCase{"the dot in sight", true, "Focusing"}));

TEST_F(CatStatesTest, CatCalledWhileSittingGetsUpToListen) {
    rig.controller->activityLevel = 0.0f; // it sits at its first decision
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 3});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    Steps(1);
    // Either way of sitting will do, as the choice is random. Without this check the cat might
    // never have sat, and the calls below would prove little.
    ASSERT_TRUE(rig.body->Called("startSit(1)") || rig.body->Called("startSit(2)"));
    // Removes the calls made so far, so stopSit and stopLying can only come from the start of
    // listening.
    rig.body->calls.clear();
    rig.attention->TriggerInterestPoint(point);
    Steps(1);
    ASSERT_EQ(rig.state(), "Listening");
    EXPECT_TRUE(rig.body->Called("stopSit"));
    EXPECT_TRUE(rig.body->Called("stopLying"));
}

TEST_F(CatStatesTest, ListeningRenewsItsWalkEveryStepAfterTwoSeconds) {
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({0, 0, 5});
    auto* point = spot->AddComponent<Cat::InterestPoint>();
    Steps(1);
    rig.attention->TriggerInterestPoint(point);
    Steps(1);
    rig.body->moves.clear();
    Seconds(1.9f);
    // Entering has already sent the first walk, and nothing is repeated during the first two
    // seconds.
    EXPECT_TRUE(rig.body->moves.empty());
    Steps(10);
    // After 1.9 s, ten steps reach 2.1 s. About half of them lie past the two seconds, and each of
    // those must send its own request.
    EXPECT_GE(rig.body->moves.size(), 5u);
    EXPECT_EQ(rig.body->lastMove().speed, 2.0f);
}

TEST_F(CatStatesTest, JumpToPlatformIsEnteredOnlyDirectlyAndNeverLeftByItself) {
    // A dot in plain view would draw an idle cat into a chase. Here it must have no effect for
    // three seconds.
    MakeDot({0, 0, 1});
    LogCapture log;
    rig.controller->SetState("JumpToPlatform");
    Seconds(3);
    EXPECT_EQ(rig.state(), "JumpToPlatform");
    EXPECT_TRUE(log.Contains("Entering JumpToPlatform State."));
    rig.controller->SetState("Idle");
    EXPECT_TRUE(log.Contains("Exiting JumpToPlatform State."));
}

} // namespace

namespace {

// The effects the cat's states play, heard through the one sound-effect player.
class CatSoundsTest : public CatStatesTest {
protected:
    void SetUp() override {
        // The base set-up must come first. It builds the cat these sounds belong to and keeps it
        // from walking off.
        CatStatesTest::SetUp();
        ConstructionScope scope;
        GameObject* go = GameObject::Create("SoundEffects");
        player = go->AddComponent<SoundEffectManager>();
        // The player is given its source by hand, and Listen reads that same source to see what is
        // playing.
        player->audioSource = go->AddComponent<AudioSource>();
        for (int i = 0; i < 12; ++i) {
            auto clip = std::make_shared<AudioClip>();
            // The clip is named after its place in the list, so Listen can turn the name back into
            // the effect's number. The twelve clips cover the numbers 0 to 11 that the tests
            // expect.
            clip->name = std::to_string(i);
            // Short enough that one effect is long over before the next, with at least 4 s between
            // two of them.
            clip->samples.assign(4410, 0.1f); // a tenth of a second
            player->soundEffectsList.push_back(clip);
        }
        go->AddComponent<Audio::SoundEffectInterface>();
    }
    // Effect numbers started during `seconds`, with the step each began on.
    std::vector<std::pair<int, int>> Listen(float seconds) {
        std::vector<std::pair<int, int>> heard;
        const int steps = static_cast<int>(seconds / kStep);
        for (int step = 0; step < steps; ++step) {
            Steps(1);
            AudioSource* source = player->audioSource.get();
            // A clip less than one and a half steps old has just started. That can still hold on
            // two steps in a row, at 0 and at 0.02 s, so a start within two steps of the last one
            // is not counted again.
            if (source->isPlaying() && source->time() < kStep * 1.5f && source->clip() &&
                (heard.empty() || step - heard.back().second > 2))
                heard.emplace_back(std::stoi(source->clip()->name), step);
        }
        return heard;
    }
    SoundEffectManager* player = nullptr;
};

TEST_F(CatSoundsTest, IdleCatMeowsSixOrSevenEveryFiveToEightSeconds) {
    const auto heard = Listen(40);
    // 40 s with gaps of 5 to 8 s. The minimum guards against an empty list, which would pass the
    // loop below unchecked.
    ASSERT_GE(heard.size(), 5u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_TRUE(heard[i].first == 6 || heard[i].first == 7) << heard[i].first;
        if (i > 0) {
            const float gap = (heard[i].second - heard[i - 1].second) * kStep;
            // Starts are known only to the nearest step, so the gap may be off by one step at
            // either end.
            EXPECT_GE(gap, 5.0f - kStep);
            EXPECT_LE(gap, 8.0f + kStep);
        }
    }
}

TEST_F(CatSoundsTest, PlayingCatSoundsEightToElevenEveryFourToSixSeconds) {
    GameObject* toy = MakeThing("toy", {0, 0, 0.3f});
    AddRecord(rig.attention, toy);
    Steps(1);
    Focus(toy);
    rig.controller->SetState("PlayA");
    // Done after the play has begun, since Focus needed the record to set the target up.
    rig.attention->interestedObjects.clear(); // nothing to spend or lose: the cat plays on
    const auto heard = Listen(40);
    // If the cat had left the play, some of the sounds heard might belong to another state.
    ASSERT_EQ(rig.state(), "PlayA");
    ASSERT_GE(heard.size(), 6u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].first, 8);
        EXPECT_LE(heard[i].first, 11);
        if (i > 0) {
            const float gap = (heard[i].second - heard[i - 1].second) * kStep;
            EXPECT_GE(gap, 4.0f - kStep);
            EXPECT_LE(gap, 6.0f + kStep);
        }
    }
}

} // namespace
