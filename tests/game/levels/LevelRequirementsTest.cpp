// The rules framework every level script builds on: the lines it makes on the
// display and the results panel, marking them, the stopwatch, the puzzle levels'
// shared marking, and when the rules run.
#include "game/GameManage/LevelMesManage/ResultsPanel.h"
#include "tests/game/LogLines.h"
#include "tests/game/levels/LevelFixture.h"
#include <algorithm>
#include <cmath>

namespace {
using namespace LevelTest;
using Level::LevelRequirements;

// Rooms without a canvas: the level run makes no display of its own, so the bare
// display of the test is the one the rules bind to.
class LevelRequirementsTest : public LevelPlayTest {
protected:
    // The base SetUp puts the room options back to their defaults, so the canvas and the laser can
    // only be switched off after it.
    void SetUp() override {
        LevelPlayTest::SetUp();
        Room().canvas = false;
        Room().laser = false;
    }
    // Enters the room and returns its probe with the rules bound. The run has to exist before the
    // scene loads, and the display before the first frame, because the probe looks for both when
    // it builds its lines. Passing false for a box leaves that container null.
    ProbeLevel* Bound(const Level::LevelPtr& record, bool goalBox = true, bool banBox = true) {
        MakeRun(record);
        EXPECT_TRUE(engine.LoadSceneNow("LevelsTestRoom"));
        display = MakeBareDisplay(goalBox, banBox);
        Frames(1);
        return Probe();
    }
    // Filled only by Bound and owned by the scene. Tests that use an engine of their own do not
    // set it.
    Level::LevelLayoutManage* display = nullptr;
};

TEST_F(LevelRequirementsTest, ThreeGoalsAndNoBansMakeThreeBlackLinesUnderTheGoalContainer) {
    // Capturing starts before Bound, since the lines and their log messages are made in the frame
    // that Bound runs.
    LogCapture log;
    ProbeLevel* level = Bound(MakeRecord({"一", "二", "三"}, {}));
    const std::vector<GameObject*> lines = Children(display->goalText);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->name, "Goal" + std::to_string(i));
        Text* text = LineText(lines[i]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontSize, 25);
        EXPECT_EQ(text->color, Color(0, 0, 0, 1));
        EXPECT_EQ(lines[i]->transform()->localScale(), Vector3::one());
        EXPECT_TRUE(HasLine(log, "Creating Goal text object for goal " + std::to_string(i), LogLevel::Info));
    }
    EXPECT_EQ(LineText(lines[2])->text, "三");
    // An empty list leaves its container empty; it is not an error, as the count of "is null"
    // messages confirms.
    EXPECT_TRUE(Children(display->banText).empty());
    EXPECT_EQ(level->goalLines().size(), 3u);
    EXPECT_EQ(CountLines(log, "is null", LogLevel::Error), 0);
    // The texts are the record's own lists, not copies.
    EXPECT_EQ(level->goals, &level->record()->goals);
}

TEST_F(LevelRequirementsTest, BindingClearsTheCompletionAndSetsTheGradeToZero) {
    Level::LevelPtr record = MakeRecord({"一"}, {"禁"});
    // The record starts out as a finished play would leave it, so the reset is visible. A restart
    // plays on with the same record, and a leftover flag would complete the level at once.
    record->isCompleted = true;
    record->gread = 3;
    Bound(record);
    EXPECT_FALSE(record->isCompleted);
    EXPECT_EQ(record->gread, 0);
    ASSERT_EQ(Children(display->banText).size(), 1u);
    EXPECT_EQ(Children(display->banText)[0]->name, "Ban0");
}

TEST_F(LevelRequirementsTest, AMissingPieceIsReportedOnceAndNoLineIsBuilt) {
    struct Case {
        const char* what;
        bool run, record, goalBox, banBox;
        const char* error;
    };
    // Each row takes away one piece further along the chain of run, record, goal container and ban
    // container, and names the message expected for it.
    const Case cases[] = {
        {"no level run", false, false, true, true, "currentLevel is null!"},
        {"a run without a record", true, false, true, true, "currentLevel.levelInfo is null!"},
        {"no goal container", true, true, false, true, "levelLayout.goalText is null!"},
        {"no ban container", true, true, true, false, "levelLayout.banText is null!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        LogCapture log;
        // No run at all and a run whose record is null are separate cases with separate messages.
        if (c.run) MakeRun(c.record ? MakeRecord({"一", "二"}, {"禁"}) : nullptr);
        ASSERT_TRUE(fresh.LoadSceneNow("LevelsTestRoom"));
        Level::LevelLayoutManage* bare = MakeBareDisplay(c.goalBox, c.banBox);
        // Five frames, so a message repeated on every frame would be counted five times instead of
        // once.
        for (int i = 0; i < 5; ++i)
            fresh.Frame(1.0f / 60.0f);
        EXPECT_EQ(CountLines(log, c.error, LogLevel::Error), 1);
        // Children returns an empty list for a null parent, so the rows without a container pass
        // through the same checks. One missing container also keeps the other one empty.
        EXPECT_TRUE(Children(bare->goalText).empty());
        EXPECT_TRUE(Children(bare->banText).empty());
        ProbeLevel* level = Probe();
        ASSERT_NE(level, nullptr);
        // A missing container stops the lines but not the rules: with a record present the
        // detector still runs on each of the five frames.
        EXPECT_EQ(level->goalEvents, c.record ? 5 : 0) << "without a record there is nothing to judge";
        // Marking without lines is skipped, not a crash.
        level->GoalAchieved(0);
        level->BanAchieved(0);
        // A goal counts as finished only if it has a line to mark.
        EXPECT_TRUE(level->finished().empty());
    }
}

TEST_F(LevelRequirementsTest, MarkedLinesReadOnTheLightCardsAndCarryTheirMark) {
    // Relative luminance and contrast ratio as the readability guidelines define them.
    auto luminance = [](Color c) {
        // Turns a stored colour channel into linear light: a straight line for very dark values, a
        // power curve above the threshold.
        auto channel = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        // The three weights add up to 1, so black gives 0 and white gives 1.
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    auto contrast = [&](Color a, Color b) {
        const float la = luminance(a), lb = luminance(b);
        // The lighter colour goes on top, so the order of the arguments does not matter. The ratio
        // runs from 1 for equal colours to 21 for black on white (1.05 / 0.05).
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    const Color card = Color::FromBytes(255, 250, 242); // the goal panel and the results card
    // 4.5 is the usual minimum for text of normal size.
    EXPECT_GE(contrast(Level::LevelRequirements::kReachedColor, card), 4.5f);
    EXPECT_GE(contrast(Level::LevelRequirements::kTriggeredColor, card), 4.5f);
    const Color reached = Level::LevelRequirements::kReachedColor;
    // Contrast alone would also accept a colour close to black, so these bounds make sure that the
    // marks can still be told apart by hue.
    EXPECT_GT(reached.g, 1.5f * std::max(reached.r, reached.b)) << "still green";
    const Color triggered = Level::LevelRequirements::kTriggeredColor;
    EXPECT_GT(triggered.r, 2.5f * std::max(triggered.g, triggered.b)) << "still red";

    ProbeLevel* level = Bound(MakeRecord({"一", "二"}, {"禁一"}));
    // The same goal is marked twice on purpose; the second call must not add a second mark.
    level->GoalAchieved(1);
    level->GoalAchieved(1);
    level->BanAchieved(0);
    // Collects the text of the children named "Mark". The mark is an object of its own below the
    // line, which lets the line's text stay unchanged.
    auto marks = [](const Text* line) {
        std::vector<std::string> found;
        for (Transform* child : line->transform()->children())
            if (child->gameObject()->name == "Mark")
                found.push_back(child->gameObject()->GetComponent<Text>()->text);
        return found;
    };
    EXPECT_EQ(marks(level->goalLines()[1].get()), std::vector<std::string>{"✓"})
        << "one mark, however often marked";
    EXPECT_TRUE(marks(level->goalLines()[0].get()).empty());
    EXPECT_EQ(marks(level->banLines()[0].get()), std::vector<std::string>{"✗"});
    EXPECT_EQ(level->goalLines()[1]->text, "二") << "the line's own text is left as it is";
}

TEST_F(LevelRequirementsTest, MarkedLinesTurnGreenAndRedAndTheResultsPanelShowsThemByText) {
    ProbeLevel* level = Bound(MakeRecord({"一", "二", "三"}, {"禁一", "禁二"}));
    // Indices count from 0, so this is the second goal, "二"; the first and third must stay black.
    level->GoalAchieved(1);
    level->BanAchieved(0);
    EXPECT_EQ(level->goalLines()[1]->color, Level::LevelRequirements::kReachedColor);
    EXPECT_EQ(level->goalLines()[0]->color, Color(0, 0, 0, 1));
    EXPECT_EQ(level->banLines()[0]->color, Level::LevelRequirements::kTriggeredColor);
    EXPECT_EQ(level->banLines()[1]->color, Color(0, 0, 0, 1));
    level->GoalAchieved(1); // no check for repeats
    // The list holds the texts of marked goals, one entry per call, so it can be longer than the
    // number of goals reached.
    EXPECT_EQ(level->finished(), (std::vector<std::string>{"二", "二"}));
    EXPECT_EQ(level->triggeredBans(), (std::vector<std::string>{"禁一"}));
    level->GoalAchieved(7); // beyond the lines: skipped
    EXPECT_EQ(level->finished().size(), 2u);

    // The panel is put together by hand with just the two containers that LoadContext fills, so
    // the results template is not needed.
    GameObject* panelObject = GameObject::Create<RectTransform>("Results");
    auto* panel = panelObject->AddComponent<Level::ResultsPanel>();
    panel->goalText = GameObject::Create<RectTransform>("goalText", panelObject->transform());
    panel->banText = GameObject::Create<RectTransform>("banText", panelObject->transform());
    // The panel gets new lines of its own. Their colours follow the texts in finished() and
    // triggeredBans(), so the double entry for "二" still gives one green line.
    level->LoadContext(panel);
    const std::vector<GameObject*> goals = Children(panel->goalText), bans = Children(panel->banText);
    ASSERT_EQ(goals.size(), 3u);
    ASSERT_EQ(bans.size(), 2u);
    const Color black(0, 0, 0, 1), green = Level::LevelRequirements::kReachedColor,
                                   red = Level::LevelRequirements::kTriggeredColor;
    const Color goalColours[] = {black, green, black};
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i]->name, "Goal" + std::to_string(i));
        EXPECT_EQ(LineText(goals[i])->color, goalColours[i]) << i;
        EXPECT_EQ(LineText(goals[i])->fontSize, 25);
    }
    EXPECT_EQ(bans[0]->name, "Ban0");
    EXPECT_EQ(LineText(bans[0])->color, red);
    EXPECT_EQ(LineText(bans[1])->color, black);
    // The ban that was not triggered is listed as well, in black.
    EXPECT_EQ(LineText(bans[1])->text, "禁二");
}

TEST_F(LevelRequirementsTest, GoalsWithTheSameTextAreBothGreenOnTheResultsPanel) {
    ProbeLevel* level = Bound(MakeRecord({"同", "同"}, {}));
    // Only the first goal is marked. The panel looks lines up by text, so the second line with the
    // same text turns green too.
    level->GoalAchieved(0);
    GameObject* panelObject = GameObject::Create<RectTransform>("Results");
    auto* panel = panelObject->AddComponent<Level::ResultsPanel>();
    // The ban container stays unset here; the record has no bans to list.
    panel->goalText = GameObject::Create<RectTransform>("goalText", panelObject->transform());
    level->LoadContext(panel);
    for (GameObject* line : Children(panel->goalText))
        EXPECT_EQ(LineText(line)->color, Level::LevelRequirements::kReachedColor);
}

TEST_F(LevelRequirementsTest,
       TheStopwatchReachesItsTimeOnTheFrameThatCompletesItAndStandsStillAtTimeScaleZero) {
    std::vector<bool> answers;
    // The stopwatch moves on when Timer is called, and the detector calls it once per frame, so
    // each answer belongs to one frame.
    ConfigureProbe() = [&answers](ProbeLevel& p) {
        p.detect = [&answers](ProbeLevel& self) { answers.push_back(self.Timer(5.0f)); };
    };
    // Entered by hand, because Enter and Bound run frames of 1/60 s that would go into the
    // stopwatch and spoil the exact sums.
    MakeRun(MakeRecord({"一"}, {}));
    ASSERT_TRUE(engine.LoadSceneNow("LevelsTestRoom"));
    Quarters(24);
    ASSERT_EQ(answers.size(), 24u);
    // Answer 18 comes after 19 quarters, or 4.75 s. Answer 19 comes after 20 quarters, exactly 5
    // s, and is the first that must be true.
    for (size_t i = 0; i < 19; ++i)
        EXPECT_FALSE(answers[i]) << "after " << 0.25 * static_cast<double>(i + 1) << " s";
    for (size_t i = 19; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i]) << "it does not reset itself";
    // 24 quarters are 6 s: the stopwatch keeps counting after its limit has been reached.
    EXPECT_EQ(Probe()->timer, 6.0f);

    Time::timeScale = 0.0f;
    // Two seconds of frames that must add nothing while time is stopped.
    Quarters(8);
    EXPECT_EQ(Probe()->timer, 6.0f);
}

TEST_F(LevelRequirementsTest, AchieveMarksThePuzzleLevelsLines) {
    struct Case {
        bool isGet;
        int goalNum, banNum;
        // Indices of the goal lines expected to be green; the others must stay black.
        std::vector<int> green;
        int goalNumAfter;
        bool banRed, completed;
    };
    const Case cases[] = {
        {false, 0, 0, {}, 0, false, false},  {false, 1, 0, {0}, 1, false, false},
        {false, 2, 0, {1}, 2, false, false}, {true, 2, 0, {2}, 3, false, false},
        {true, 0, 0, {2}, 1, false, false},  {false, 1, 1, {0}, 1, true, true},
        {false, 0, 2, {}, 0, false, false},  {false, 3, 0, {}, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "isGet " << c.isGet << " goalNum " << c.goalNum << " banNum " << c.banNum);
        Engine fresh;
        Level::LevelPtr record = MakeRecord({"鱼一", "鱼二", "终点"}, {"掉落"});
        MakeRun(record);
        ASSERT_TRUE(fresh.LoadSceneNow("LevelsTestRoom"));
        MakeBareDisplay();
        fresh.Frame(1.0f / 60.0f);
        ProbeLevel* level = Probe();
        // The state is set after the binding frame and Achieve is called directly, so no further
        // frame can change the numbers in between.
        level->isGet = c.isGet;
        level->goalNum = c.goalNum;
        level->banNum = c.banNum;
        level->Achieve();
        for (int i = 0; i < 3; ++i) {
            const bool green = std::find(c.green.begin(), c.green.end(), i) != c.green.end();
            EXPECT_EQ(level->goalLines()[static_cast<size_t>(i)]->color,
                      green ? Level::LevelRequirements::kReachedColor : Color(0, 0, 0, 1))
                << "goal line " << i;
        }
        EXPECT_EQ(level->goalNum, c.goalNumAfter);
        EXPECT_EQ(level->banLines()[0]->color,
                  c.banRed ? Level::LevelRequirements::kTriggeredColor : Color(0, 0, 0, 1));
        EXPECT_EQ(record->isCompleted, c.completed);
    }
}

TEST_F(LevelRequirementsTest, NoRuleRunsOnceTheLevelIsCompletedWhileTheScriptsOwnChecksGoOn) {
    int frame = 0;
    // The third call of the detector reaches the one goal needed, and the probe completes the
    // record and grades it 3.
    ConfigureProbe() = [&frame](ProbeLevel& p) {
        p.completeAtGoals = 1;
        p.grade = 3;
        p.detect = [&frame](ProbeLevel& self) {
            if (++frame == 3) ++self.goalNum;
        };
    };
    Level::LevelPtr record = MakeRecord({"一"}, {});
    MakeRun(record);
    ASSERT_TRUE(engine.LoadSceneNow("LevelsTestRoom"));
    MakeBareDisplay();
    // Goals are judged before completion within a frame, so the goal added in the third frame
    // completes the level in that same frame.
    Frames(3);
    ProbeLevel* level = Probe();
    ASSERT_TRUE(record->isCompleted);
    EXPECT_EQ(record->gread, 3);
    EXPECT_EQ(level->comment, "做得好") << "passText[0]";
    // With the record completed, the three rule counters must stay at 3 through these ten frames.
    Frames(10);
    EXPECT_EQ(level->goalEvents, 3);
    EXPECT_EQ(level->restrictedEvents, 3);
    EXPECT_EQ(level->completedCalls, 3);
    // 3 + 10 frames: Build stops calling the rules but still returns, so whatever a script does
    // after it in Update goes on.
    EXPECT_EQ(level->ownFrames, 13);
}

} // namespace
