/*
 * Checks how the cat's controller registers, enters, runs and leaves its states. ProbeState
 * objects, put in by Probe under a chosen key, write each call to one shared journal, so a test
 * compares the exact order of calls across states. In a step the controller asks the current
 * state's Judge first, switches if it names another key, then runs Update on whichever state is
 * current. Tests clear the journal after their setup, so that only the calls under test remain.
 */
#include "engine/core/Log.h"
#include "tests/game/Cat/CatFixture.h"
#include "tests/game/LogLines.h"

using namespace CatTest;

namespace {

// A state that writes each of its calls to a shared journal and switches where told.
class ProbeState : public Cat::CatState {
public:
    // The journal is held by reference, so calls from several probes land in one list in the order
    // they happen.
    ProbeState(Cat::CatController* c, std::string name, std::vector<std::string>& journal)
        : CatState(c), _name(std::move(name)), _journal(journal) {}
    void Enter() override { _journal.push_back(_name + ".Enter"); }
    void Update() override { _journal.push_back(_name + ".Update"); }
    void Exit() override { _journal.push_back(_name + ".Exit"); }
    std::string Judge() override {
        _journal.push_back(_name + ".Judge");
        // An empty string means stay, and any other is the key to switch to in the same step.
        return next;
    }
    std::string next;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class CatControllerTest : public CatBrainTest {
protected:
    ProbeState* Probe(const std::string& key) {
        auto probe = std::make_unique<ProbeState>(rig.controller, key, journal);
        // Ownership moves to the controller in the next line, so the raw pointer is taken first.
        // Tests use it to set the probe's next key.
        ProbeState* raw = probe.get();
        rig.controller->RegisterState(key, std::move(probe));
        return raw;
    }
    CatRig rig;
    std::vector<std::string> journal;
};

TEST_F(CatControllerTest, StartsIdleWithOneIdleEnterAndTheConstructionValues) {
    // Capture starts before the cat is built, since it enters Idle while being set up and no step
    // is run here.
    LogCapture log;
    rig = MakeCat();
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_EQ(log.Count("Entering Idle State."), 1);
    EXPECT_EQ(rig.controller->saveSpeed, 0);
    EXPECT_EQ(rig.controller->playState, -1);
    EXPECT_EQ(rig.controller->activityLevel, 0.5f);
    EXPECT_TRUE(rig.controller->newInterestObject);
    EXPECT_EQ(rig.controller->catAnimation.get(), rig.body);
    EXPECT_EQ(rig.controller->catDisplay.get(), rig.display);
    for (const char* key :
         {"Idle", "Focusing", "Lost", "Waiting", "JumpToPlatform", "PlayA", "Listening", "Finding"})
        EXPECT_NE(rig.controller->FindState(key), nullptr) << key;
    EXPECT_EQ(rig.controller->FindState("Idle1"), nullptr);
    EXPECT_EQ(rig.display->statuses, std::vector<int>{0});
}

TEST_F(CatControllerTest, InitOtherThanOneChangesNothing) {
    rig = MakeCat();
    Cat::CatState* idle = rig.controller->currentStateObject();
    LogCapture log;
    rig.controller->Init(0);
    // The values on either side of 1 leave the same state object in place, register no "Idle1" and
    // log nothing.
    rig.controller->Init(2);
    EXPECT_EQ(rig.controller->currentStateObject(), idle);
    EXPECT_EQ(rig.controller->FindState("Idle1"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CatControllerTest, InitOneEntersAFreshCalmIdleEachTime) {
    rig = MakeCat();
    rig.controller->Init(1);
    EXPECT_EQ(rig.state(), "Idle1");
    Cat::CatState* first = rig.controller->FindState("Idle1");
    ASSERT_EQ(rig.controller->currentStateObject(), first);
    ASSERT_FALSE(rig.body->moves.empty());
    EXPECT_EQ(rig.body->lastMove().target, Vector3(-0.219f, 0.09f, -1.09f));
    EXPECT_EQ(rig.body->lastMove().speed, 0.0f);

    LogCapture log;
    // Calling again must build a new state and enter it, even though the key is already current,
    // so the pointers differ and the entry is logged once more.
    rig.controller->Init(1);
    Cat::CatState* second = rig.controller->FindState("Idle1");
    EXPECT_NE(second, first);
    EXPECT_EQ(rig.controller->currentStateObject(), second);
    EXPECT_EQ(log.Count("Entering Idle State."), 1);
}

TEST_F(CatControllerTest, ReplacedCurrentStateRunsItsExitBeforeTheNewEnter) {
    rig = MakeCat();
    Probe("A");
    rig.controller->SetState("A");
    journal.clear();
    // Registering alone writes nothing to the journal. The replaced probe must stay alive until
    // the next switch, because its Exit still runs then, before the new one's Enter.
    Probe("A");
    rig.controller->SetState("A");
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Exit", "A.Enter"}));
}

TEST_F(CatControllerTest, UnknownKeyIsReportedAndChangesNothing) {
    rig = MakeCat();
    Probe("A");
    rig.controller->SetState("A");
    journal.clear();
    LogCapture log;
    rig.controller->SetState("Sleeping");
    // Differs from the real key only in case, so keys must match exactly.
    rig.controller->SetState("idle");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "State 'Sleeping' does not exist in the state dictionary."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "State 'idle' does not exist in the state dictionary."));
    EXPECT_EQ(rig.state(), "A");
    EXPECT_TRUE(journal.empty());
}

TEST_F(CatControllerTest, SwitchingToTheCurrentKeyExitsAndEntersAgain) {
    rig = MakeCat();
    Probe("A");
    rig.controller->SetState("A");
    journal.clear();
    rig.controller->SetState("A");
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Exit", "A.Enter"}));
}

TEST_F(CatControllerTest, EmptyJudgeStays) {
    rig = MakeCat();
    ProbeState* a = Probe("A");
    rig.controller->SetState("A");
    journal.clear();
    a->next = "";
    Steps(2);
    // Each step asks Judge before it runs Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Judge", "A.Update", "A.Judge", "A.Update"}));
}

TEST_F(CatControllerTest, StepThatSwitchesRunsOldJudgeAndExitThenNewEnterAndUpdate) {
    rig = MakeCat();
    ProbeState* a = Probe("A");
    ProbeState* b = Probe("B");
    rig.controller->SetState("A");
    a->next = "B";
    b->next = "";
    journal.clear();
    Steps(1);
    // The old state gets no Update in the step that leaves it, while the new one gets its first at
    // once. B's Judge is not asked until the following step.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Judge", "A.Exit", "B.Enter", "B.Update"}));
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Judge", "B.Update"}));
}

TEST_F(CatControllerTest, ListenerHearsEverySwitch) {
    std::vector<std::string> heard;
    // Set before the cat is built, to hear the very first switch, whose origin is an empty key.
    Cat::CatController::onStateSwitched = [&heard](const Cat::CatController&, const std::string& from,
                                                   const std::string& to) {
        heard.push_back(from + ">" + to);
    };
    rig = MakeCat();
    rig.controller->SetState("Lost");
    // The listener is static and refers to a local vector, so it has to be cleared before that
    // vector goes out of scope.
    Cat::CatController::onStateSwitched = nullptr;
    EXPECT_EQ(heard, (std::vector<std::string>{">Idle", "Idle>Lost"}));
}

TEST_F(CatControllerTest, ShareFlagsAreSetByTheirOperations) {
    rig = MakeCat();
    rig.controller->freezeInterestObject();
    EXPECT_FALSE(rig.controller->newInterestObject);
    rig.controller->resetInterestObject();
    EXPECT_TRUE(rig.controller->newInterestObject);
}

TEST_F(CatControllerTest, CatWithoutAttentionBodyOrBubbleIdlesWithoutFailing) {
    CatOptions options;
    options.body = false;
    options.display = false;
    rig = MakeCat(options);
    // The body and bubble were left out when the cat was built, and the attention is taken away
    // here, so every state below runs without all three.
    rig.controller->catAttention = nullptr;
    LogCapture log;
    for (const char* key : {"Focusing", "Finding", "Lost", "Listening", "Waiting", "PlayA", "Idle"}) {
        // Each state is entered, stepped three times and left for the next one, which covers all
        // its calls. Idle comes last and must hold through the five seconds that follow.
        rig.controller->SetState(key);
        Steps(3);
    }
    Seconds(5);
    EXPECT_EQ(rig.state(), "Idle");
}

} // namespace
