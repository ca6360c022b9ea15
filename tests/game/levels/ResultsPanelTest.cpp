// The results panel: what it shows of the level just played, and its three ways on.
#include "game/GameManage/LevelMesManage/ResultsPanel.h"
#include "content/Content.h"
#include "engine/ui/Button.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/levels/LevelFixture.h"

namespace {
using namespace LevelTest;

// Brings a level to its end with the room's probe script, then checks what the results panel
// displays and what its buttons do. Finish is the common start: it sets up the probe, enters the
// level and steps frames until the panel is filled and time has stopped. Pressing a button changes
// the record and the time scale at once, but the scene changes only in a following frame, so tests
// check before and after stepping. The run object and the static isNextLevel flag outlive the
// room, and a test must allow for that.
class ResultsPanelTest : public LevelPlayTest {
protected:
    // A level that ends on its third frame with `grade`, the goals and bans of
    // `reached` and `triggered` marked; returns the run once the panel has filled itself.
    EventCondition::CurrentLevelManage* Finish(const Level::LevelPtr& record, int grade,
                                               std::vector<int> reached = {},
                                               std::vector<int> triggered = {}) {
        // Everything is captured by value because the function is used after Finish returns: a
        // restart loads the room again, and the new probe is set up by it in the same way.
        ConfigureProbe() = [grade, reached, triggered](ProbeLevel& p) {
            p.completeAtGoals = 1;
            p.grade = grade;
            // The counter belongs to this closure, and each probe that is set up gets a new one
            // starting at 0. That is why a restarted level ends on its own third frame. On later
            // frames the counter is past 3 and nothing is marked twice.
            p.detect = [reached, triggered, frame = 0](ProbeLevel& self) mutable {
                if (++frame != 3) return;
                for (int i : reached)
                    self.GoalAchieved(i);
                for (int i : triggered)
                    self.BanAchieved(i);
                // Set last, to the 1 that completeAtGoals asks for, so the level ends on this
                // frame even when reached is empty, and the number of marked goals does not decide
                // it.
                self.goalNum = 1;
            };
        };
        // Three frames bring the detector to the frame that ends the level; the two after them let
        // the panel appear and fill itself.
        EventCondition::CurrentLevelManage* run = Enter(record, 3);
        Frames(2);
        return run;
    }
    static Level::ResultsPanel* Panel() { return FindObjectOfType<Level::ResultsPanel>(); }
    static int StarsShown(const Level::ResultsPanel* panel) {
        int shown = 0;
        for (const Ref<GameObject>& s : panel->star)
            shown += s && s->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(ResultsPanelTest, TheStarsShownAreTheGrade) {
    for (int grade : {0, 1, 2, 3}) {
        SCOPED_TRACE(grade);
        // A new engine for each grade, so Panel() can't find the panel left by the previous one.
        Engine fresh;
        Finish(MakeRecord({"一"}, {}), grade);
        Level::ResultsPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->star.size(), 3u);
        EXPECT_EQ(StarsShown(panel), grade);
        for (int i = 0; i < grade; ++i)
            EXPECT_TRUE(panel->star[static_cast<size_t>(i)]->activeSelf()) << "in index order";
    }
}

TEST_F(ResultsPanelTest, ItShowsTheNameTheCommentAndTheLinesColouredByWhatHappened) {
    // Goal 1 and ban 0 are marked, deliberately different places in the two lists, so colours
    // taken from the wrong list or the wrong index would show. The unmarked lines stay black.
    Finish(MakeRecord({"一", "二"}, {"禁一", "禁二"}), 2, {1}, {0});
    Level::ResultsPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->levelNameText->text, "测试房间");
    EXPECT_EQ(panel->levelPass->text, "做得好");
    const std::vector<GameObject*> goals = Children(panel->goalText), bans = Children(panel->banText);
    ASSERT_EQ(goals.size(), 2u);
    ASSERT_EQ(bans.size(), 2u);
    EXPECT_EQ(LineText(goals[0])->color, Color(0, 0, 0, 1));
    EXPECT_EQ(LineText(goals[1])->color, Level::LevelRequirements::kReachedColor);
    EXPECT_EQ(LineText(bans[0])->color, Level::LevelRequirements::kTriggeredColor);
    EXPECT_EQ(LineText(bans[1])->color, Color(0, 0, 0, 1));
    EXPECT_EQ(LineText(goals[1])->text, "二");
}

TEST_F(ResultsPanelTest, RestartPlaysTheLevelAgainAndTheResultsCanShowAgain) {
    Level::LevelPtr record = MakeRecord({"一"}, {});
    EventCondition::CurrentLevelManage* run = Finish(record, 3);
    ASSERT_TRUE(run->vect);
    ASSERT_EQ(Time::timeScale, 0.0f);
    // Held as Ref because the reload destroys both objects. A Ref then reads as null, which the
    // checks below rely on, where a raw pointer would dangle.
    Ref<ProbeLevel> played = Probe();
    Ref<Level::ResultsPanel> panel = Panel();
    panel->reset->Press();
    // No frame has run since the press, so time, completion and the run's flag are reset by the
    // button itself, before the old scene goes away.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(record->isCompleted);
    EXPECT_FALSE(run->vect);
    EXPECT_EQ(played->refashCalls, 2) << "once on its first frame, once for the restart";
    Frames(1);
    EXPECT_EQ(panel.get(), nullptr);
    EXPECT_EQ(played.get(), nullptr) << "the scene was loaded again";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelsTestRoom");
    Frames(1);
    EXPECT_EQ(record->gread, 0) << "the new level script starts the grade again";
    // Nothing of the old scene ran on after the press: the replayed level runs,
    // with no results panel until the fresh script ends it.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(run->vect);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(record->isCompleted);

    // The fresh level script ends the level once more (its detector counts anew).
    Frames(3);
    EXPECT_TRUE(run->vect);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_EQ(record->gread, 3);
}

TEST_F(ResultsPanelTest, RestartKeepsTheGradeJustEarnedInTheSavedCatalogue) {
    // The catalogue holds the level not yet passed; the run (a copy, as on the
    // first start) wins three stars and is restarted.
    GameObject* holder = GameObject::Create("LevelInfo");
    // The catalogue must survive the scene load that the restart causes, or there would be nothing
    // left to hold the grade.
    DontDestroyOnLoad(holder);
    auto* catalogue = holder->AddComponent<Level::LevelInfo>();
    // Three fillers take places 0 to 2, so the entry under test lands at 3, where the saved list
    // is read at the end.
    for (int i = 0; i < 3; ++i)
        catalogue->levels.push_back(MakeRecord({"一"}, {}, i));
    Level::LevelPtr entry = MakeRecord({"一"}, {});
    catalogue->levels.push_back(entry);
    // A separate copy, so a grade written to the run's record does not reach the catalogue by
    // itself. The restart has to carry the 3 over to entry before the replay sets the record back
    // to 0.
    Level::LevelPtr record = std::make_shared<Level::Level>(*entry);
    Finish(record, 3);
    Panel()->reset->Press();
    Frames(2);
    EXPECT_EQ(record->gread, 0) << "the replay starts at 0";
    EXPECT_EQ(entry->gread, 3) << "the stars earned stay in the catalogue";
    auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->levels.size(), 4u);
    EXPECT_EQ(saved->levels[3]->gread, 3);
}

TEST_F(ResultsPanelTest, BackAndNextLeaveForTheLevelListWithTheRecordReadyToMerge) {
    RegisterContent();
    for (bool next : {false, true}) {
        SCOPED_TRACE(next ? "next level" : "back");
        Engine fresh;
        // The flag is static and is not reset by a new engine, so a value left by an earlier pass
        // or test would spoil the check below.
        Level::LevelManage::isNextLevel = false;
        Level::LevelPtr record = MakeRecord({"一"}, {});
        // Kept as a Ref so the test can ask after the scene change whether the run still exists.
        Ref<EventCondition::CurrentLevelManage> run = Finish(record, 2);
        Ref<ProbeLevel> played = Probe();
        Level::ResultsPanel* panel = Panel();
        (next ? panel->nextBtn : panel->back)->Press();
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(record->isCompleted);
        // Unlike a restart, leaving clears only the completion. The 2 has to stay on the record,
        // since the level list takes the result from there.
        EXPECT_EQ(record->gread, 2) << "the grade travels with the record";
        EXPECT_EQ(played->refashCalls, 2);
        EXPECT_EQ(Level::LevelManage::isNextLevel, next);
        fresh.Frame(0.1f);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "SelectGame");
        EXPECT_NE(run.get(), nullptr) << "level selection ends the run, not the panel";
        EXPECT_EQ(Panel(), nullptr);
    }
}

TEST_F(ResultsPanelTest, SetGameStopSetsTheTimeScale) {
    Finish(MakeRecord({"一"}, {}), 1);
    // The argument is the time scale itself, so 1 lets the game run and 0 stops it, the opposite
    // of what the method's name suggests. The finished level has already stopped time, so calling
    // with 1 first makes a visible change.
    Panel()->SetGameStop(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    Panel()->SetGameStop(0);
    EXPECT_EQ(Time::timeScale, 0.0f);
}

} // namespace
