// The level run and its display: the display placed on the screen canvas, the
// countdown, the laser and fold buttons, leaving and restarting, and the results
// panel on completion.
#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelMesManage/ResultsPanel.h"
#include "tests/game/levels/LevelFixture.h"

namespace {
using namespace LevelTest;

// Tests here enter the default room (canvas, laser, two cameras, dot on) and work on the display
// the level run puts there. A test that needs another room changes Room() before entering, because
// BuildRoom reads the options while the scene loads.
class LevelLayoutTest : public LevelPlayTest {
protected:
    // The countdown bar's image, whose fillAmount is the share of time left. It follows timerBar
    // without a check, so the display must come from the template; MakeBareDisplay leaves that
    // member unset.
    static Image* Fill(const Level::LevelLayoutManage* hud) { return hud->timerBar->GetComponent<Image>(); }
};

TEST_F(LevelLayoutTest, TheDisplayGoesBeneathEverythingOnTheCanvasAndCarriesTheGoalLines) {
    Enter(MakeRecord({"一", "二"}, {"禁"}));
    Level::LevelLayoutManage* hud = Display();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->transform()->parent(), UiRoot()->transform());
    // First among the canvas's children means drawn first, so anything else on the canvas covers
    // the display.
    EXPECT_EQ(hud->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(Children(hud->goalText).size(), 2u);
    EXPECT_EQ(Children(hud->banText).size(), 1u);
    EXPECT_EQ(player::CameraManage::Instance->joystick.get(), hud->joystick.get())
        << "the stick is handed over";
    // The room's dot is on by default, yet the stick must still be hidden at this point.
    EXPECT_FALSE(hud->joystick->gameObject()->activeSelf()) << "shown again together with the dot";
    EXPECT_EQ(FindObjectsOfType<Level::LevelLayoutManage>().size(), 1u);
    // Seven frames in all: a run that placed a display on each frame would be caught by the count
    // below.
    Frames(5);
    EXPECT_EQ(FindObjectsOfType<Level::LevelLayoutManage>().size(), 1u) << "one display per scene";
}

TEST_F(LevelLayoutTest, TheFrameThatPlacesTheDisplayShowsNothingThatDoesNotBelongToTheLevel) {
    // The display is drawn once before its first frame binds it: in a level without
    // a countdown and without bans that frame shows no stopwatch, no ban heading,
    // no stick and the laser as off.
    Room().dotOn = false;
    // One frame instead of the usual two stops where the display has been placed but has not yet
    // bound itself. The record keeps the default deadline of 999, which gives no countdown.
    Enter(MakeRecord({"一"}, {}), 1);
    Level::LevelLayoutManage* hud = Display();
    ASSERT_NE(hud, nullptr);
    Transform* banTitle = hud->transform()->Find("goalPanel/BanTitle");
    ASSERT_NE(banTitle, nullptr);
    struct Shown {
        const char* what;
        GameObject* object;
        bool shown;
    };
    // The checks come before the frame is advanced, so the passes look at the state after frames
    // one, two and three: before binding, at binding and after it.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // The checks use activeInHierarchy, so an object hidden through its parent also counts as
        // hidden.
        const Shown cases[] = {{"the countdown", hud->timeBarBox.get(), false},
                               {"the ban heading", banTitle->gameObject(), false},
                               {"the stick", hud->joystick->gameObject(), false},
                               {"the laser-on icon", hud->openUI->gameObject(), false},
                               {"the laser-off icon", hud->closeUI->gameObject(), true}};
        for (const Shown& c : cases)
            EXPECT_EQ(c.object->activeInHierarchy(), c.shown) << c.what;
        Frames(1);
    }
    // A level with bans and a countdown shows both once its display has bound.
    Engine fresh;
    // Enter goes through Engine::Current(), so this run and room belong to the fresh engine. The
    // hud and banTitle pointers belong to the first scene, so both are looked up again through
    // Display().
    Enter(MakeRecord({"一"}, {"禁"}, 3, 90.0f), 3);
    EXPECT_TRUE(Display()->timeBarBox->activeInHierarchy());
    EXPECT_TRUE(Display()->transform()->Find("goalPanel/BanTitle")->gameObject()->activeInHierarchy());
}

TEST_F(LevelLayoutTest, TheGoalCardShowsUnlessTheLevelHasNeitherGoalsNorBans) {
    // Free play has no lines at all: no card with an empty heading.
    const struct {
        // Either list alone is enough to show the card; only the case with both empty hides it.
        std::vector<std::string> goals, bans;
        bool shown;
    } cases[] = {{{"一"}, {"禁"}, true}, {{"一"}, {}, true}, {{}, {"禁"}, true}, {{}, {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goals.size() << " goals, " << c.bans.size() << " bans");
        Engine fresh;
        // The run survives scene loads, so each case has its own engine instead of a second run
        // beside the one before.
        Enter(MakeRecord(c.goals, c.bans));
        Frames(3);
        EXPECT_EQ(Display()->goalCloseUi->gameObject()->activeInHierarchy(), c.shown);
    }
}

TEST_F(LevelLayoutTest, ADeadlineOfNinetySecondsCountsDownFromOneThirty) {
    // The two entering frames last 1/60 s each and must take nothing off the countdown, or the
    // exact 89.0 below would fail.
    Enter(MakeRecord({"一"}, {}, 3, 90.0f));
    Level::LevelLayoutManage* hud = Display();
    ASSERT_TRUE(hud->timeBarBox->activeSelf());
    EXPECT_EQ(hud->ddlText->text, "01:30");
    // Four quarter seconds make one second: 90 - 1 = 89, shown as 01:29.
    Quarters(4);
    EXPECT_EQ(hud->ddlText->text, "01:29");
    // The division is compared with float tolerance, while timeRemaining can be compared exactly
    // because quarters add up without rounding.
    EXPECT_FLOAT_EQ(Fill(hud)->fillAmount(), 89.0f / 90.0f);
    EXPECT_EQ(hud->timeRemaining, 89.0f);
    // 236 quarters are 59 seconds, which takes 89 down to 30.
    Quarters(4 * 59);
    EXPECT_EQ(hud->ddlText->text, "00:30");

    // Paused, the countdown stands still.
    Time::timeScale = 0.0f;
    // Three seconds of frames; a countdown that ignored the time scale would show 00:27.
    Quarters(12);
    EXPECT_EQ(hud->ddlText->text, "00:30");
}

TEST_F(LevelLayoutTest, TheCountdownEndsAtZeroWithoutEndingTheLevel) {
    Level::LevelPtr record = MakeRecord({"一"}, {}, 3, 2.0f);
    Enter(record);
    Level::LevelLayoutManage* hud = Display();
    // Six seconds against a deadline of two, so the text and the bar would go below zero if the
    // countdown did not stop there.
    Quarters(4 * 6);
    EXPECT_EQ(hud->ddlText->text, "00:00");
    EXPECT_EQ(Fill(hud)->fillAmount(), 0.0f);
    // The probe has no goal limit set and so does not complete the level itself; a true flag would
    // have to come from the countdown.
    EXPECT_FALSE(record->isCompleted);
}

TEST_F(LevelLayoutTest, LongDeadlinesShowNoCountdown) {
    // 999 itself is already a deadline without a countdown. It is also the default of MakeRecord,
    // so tests that name no deadline play without one.
    for (float deadline : {999.0f, 1000.0f, 100000.0f}) {
        SCOPED_TRACE(deadline);
        Engine fresh;
        MakeRun(MakeRecord({"一"}, {}, 3, deadline));
        ASSERT_TRUE(fresh.LoadSceneNow("LevelsTestRoom"));
        fresh.Frame(0.1f);
        fresh.Frame(0.1f);
        Level::LevelLayoutManage* hud = Display();
        ASSERT_NE(hud, nullptr);
        EXPECT_FALSE(hud->timeBarBox->activeSelf());
    }
}

TEST_F(LevelLayoutTest, TheDotButtonPressedTwiceReturnsTheLaserToItsFirstStateAndTheIconsFollow) {
    Room().dotOn = false; // the levels start with the laser off
    Enter(MakeRecord({"一"}, {}));
    Level::LevelLayoutManage* hud = Display();
    player::CameraManage* laser = player::CameraManage::Instance.get();
    GameObject* stick = hud->joystick->gameObject();
    // The two icons are a pair: exactly one of them is active, and which one depends on the laser.
    auto iconsShow = [&](bool on) {
        EXPECT_EQ(hud->openUI->gameObject()->activeSelf(), on);
        EXPECT_EQ(hud->closeUI->gameObject()->activeSelf(), !on);
    };
    iconsShow(false);

    // The icons are read one frame after the press, so they may follow the dot on the next update
    // and need not change inside the press.
    hud->openDot->Press();
    Frames(1);
    EXPECT_TRUE(laser->redDot->activeSelf());
    EXPECT_TRUE(stick->activeSelf());
    iconsShow(true);

    hud->openDot->Press();
    Frames(1);
    EXPECT_FALSE(laser->redDot->activeSelf());
    EXPECT_FALSE(stick->activeSelf());
    iconsShow(false);
}

TEST_F(LevelLayoutTest, TheCameraButtonsSwitchPositionsAndKeepTheIconsRight) {
    Enter(MakeRecord({"一"}, {}));
    Level::LevelLayoutManage* hud = Display();
    player::CameraManage* laser = player::CameraManage::Instance.get();
    // With two positions the index goes 0, 1 on next, back to 0 on the first press of before, and
    // then wraps to 1. No frame runs in between, so the index has to change within the press.
    hud->switchNext->Press();
    EXPECT_EQ(laser->cameraIndex(), 1);
    hud->switchBefore->Press();
    hud->switchBefore->Press();
    EXPECT_EQ(laser->cameraIndex(), 1) << "wraps from the first to the last";
    // Switching cameras must not touch the laser: the dot started on, so the laser-on icon is
    // still the one shown.
    EXPECT_TRUE(hud->openUI->gameObject()->activeSelf());
}

TEST_F(LevelLayoutTest, TheCameraButtonsShowOnlyWhenThereIsAnotherCameraToSwitchTo) {
    for (int cameras : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << cameras << " camera positions");
        Engine fresh;
        // Set before Enter, since the camera positions are created while the room is built. Room()
        // is shared by all engines and is not reset between the cases.
        Room().cameras = cameras;
        Enter(MakeRecord({"一"}, {}));
        Level::LevelLayoutManage* hud = Display();
        EXPECT_EQ(hud->switchNext->gameObject()->activeInHierarchy(), cameras > 1);
        EXPECT_EQ(hud->switchBefore->gameObject()->activeInHierarchy(), cameras > 1);
    }
}

TEST_F(LevelLayoutTest, FoldingTheGoalPanelTurnsTheFoldButtonUpsideDownAndBack) {
    Enter(MakeRecord({"一"}, {}));
    Level::LevelLayoutManage* hud = Display();
    ASSERT_TRUE(hud->goalCloseUi->GetBool("isView"));
    Transform* fold = hud->closeGoal->transform();
    // The unfolded position is taken before the first press. It is the reference for how far the
    // panel slides and for its exact return.
    const Vector2 shown = RectTransformOf(hud->goalCloseUi->gameObject())->anchoredPosition();

    hud->closeGoal->Press();
    EXPECT_FALSE(hud->goalCloseUi->GetBool("isView"));
    // The button is turned within the press, before a frame runs; only the panel's slide needs
    // time.
    EXPECT_NEAR(fold->eulerAngles().z, 180.0f, 1e-3f);
    // Thirty frames of 1/60 s give the slide half a second to finish.
    Frames(30);
    EXPECT_GT(RectTransformOf(hud->goalCloseUi->gameObject())->anchoredPosition().x, shown.x + 600.0f)
        << "the panel has slid away";

    hud->closeGoal->Press();
    EXPECT_TRUE(hud->goalCloseUi->GetBool("isView"));
    // Measured as the angle between rotations because an upright button could also read as nearly
    // 360 degrees around z, which a comparison with 0 would reject.
    EXPECT_NEAR(Quaternion::Angle(fold->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
    Frames(30);
    // Exact equality: the slide back has to end on the starting position, not close to it.
    EXPECT_EQ(RectTransformOf(hud->goalCloseUi->gameObject())->anchoredPosition(), shown);
}

TEST_F(LevelLayoutTest, TheBackButtonOfTheUnpassedFirstLevelEndsTheRunAndGoesToTheStartScreen) {
    // The back button leads to Start or SelectGame, which the fixture does not build, so the
    // content is registered first.
    RegisterContent();
    // The start screen is expected only when the level is 0 and neither the run's grade nor the
    // catalogue's is above 0. Grade 1 in the run, a best grade of 3, or level 3 each lead to
    // SelectGame with the run kept alive.
    struct Case {
        int level, gread;
        int bestGread; // the catalogue's grade of the level
        const char* scene;
        bool runSurvives;
    };
    // While a level is played the run's grade is 0; a returning player's best
    // grade is the catalogue's.
    const Case cases[] = {{0, 0, -1, "Start", false},    {0, -1, -1, "Start", false},
                          {0, 0, 0, "Start", false},     {0, 1, -1, "SelectGame", true},
                          {0, 0, 3, "SelectGame", true}, {3, 0, -1, "SelectGame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " grade " << c.gread << " best " << c.bestGread);
        Engine fresh;
        Level::LevelPtr record = MakeRecord({"一"}, {}, c.level);
        GameObject* holder = GameObject::Create("LevelInfo");
        DontDestroyOnLoad(holder);
        // A copy, so the catalogue can hold a best grade that differs from the grade in the record
        // being played.
        Level::LevelPtr entry = std::make_shared<Level::Level>(*record);
        entry->gread = c.bestGread;
        // The list is filled up to the level's own index, so level 3 gets four entries, all
        // sharing the same record.
        holder->AddComponent<Level::LevelInfo>()->levels.assign(static_cast<size_t>(c.level) + 1, entry);
        ConfigureProbe() = [](ProbeLevel&) {};
        // Held as a Ref because it reads as null once the object is destroyed, which is how the
        // end of the run is detected below.
        Ref<EventCondition::CurrentLevelManage> run = MakeRun(record);
        ASSERT_TRUE(fresh.LoadSceneNow("LevelsTestRoom"));
        fresh.Frame(0.1f);
        fresh.Frame(0.1f);
        // Set after the two frames, since binding the rules puts the grade back to 0 and would
        // wipe an earlier value.
        record->gread = c.gread; // as the level left it
        Display()->backBtn->Press();
        fresh.Frame(0.1f);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_EQ(run.get() != nullptr, c.runSurvives);
    }
}

TEST_F(LevelLayoutTest, TheResetButtonReloadsTheSceneWithAFreshDisplayAndFreshLines) {
    Level::LevelPtr record = MakeRecord({"一", "二"}, {});
    Enter(record);
    // Both are kept as Refs, so after the reload they show that the old display and the old script
    // are gone.
    Ref<Level::LevelLayoutManage> before = Display();
    Ref<ProbeLevel> oldScript = Probe();
    before->resetLevel->Press();
    Frames(1);
    EXPECT_EQ(before.get(), nullptr);
    EXPECT_EQ(oldScript.get(), nullptr);
    // The new room needs the same two frames as a first entry to place its display and bind it.
    Frames(2);
    Level::LevelLayoutManage* after = Display();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Children(after->goalText).size(), 2u);
    // Two lines, not four: the new script starts its own list instead of adding to the old one.
    EXPECT_EQ(Probe()->goalLines().size(), 2u);
    EXPECT_FALSE(record->isCompleted);
    EXPECT_EQ(FindObjectsOfType<EventCondition::CurrentLevelManage>().size(), 1u) << "the same run plays on";
}

TEST_F(LevelLayoutTest, CompletionPausesAndPutsTheResultsPanelOnTopOnce) {
    int frame = 0;
    // The detector runs once per frame and adds a goal on its fourth call. That meets
    // completeAtGoals, so the probe completes the record within that same frame.
    ConfigureProbe() = [&frame](ProbeLevel& p) {
        p.completeAtGoals = 1;
        p.detect = [&frame](ProbeLevel& self) {
            if (++frame == 4) ++self.goalNum;
        };
    };
    // Four frames end exactly on the completing one, where the panel must not be there yet.
    EventCondition::CurrentLevelManage* run = Enter(MakeRecord({"一"}, {}), 4);
    EXPECT_FALSE(run->vect) << "shown the frame after the script completes the level";
    Frames(1);
    EXPECT_TRUE(run->vect);
    EXPECT_EQ(Time::timeScale, 0.0f);
    const std::vector<GameObject*> onCanvas = Children(UiRoot());
    ASSERT_FALSE(onCanvas.empty());
    // The last child is drawn last, so the results cover the display, which sits at index 0.
    EXPECT_EQ(onCanvas.back()->name, "Vectory");
    // The record stays completed during these frames, so a run that did not remember having shown
    // the panel would add more.
    Frames(10);
    EXPECT_EQ(FindObjectsOfType<Level::ResultsPanel>().size(), 1u);
}

TEST_F(LevelLayoutTest, NoDisplayInTheMenusTheSecondFreePlayAndTheBuilder) {
    RegisterContent();
    // Scenes the other levels provide; a bare room with a canvas where they are not built.
    for (const char* name : {"SP2", "buildTemplate"})
        if (!SceneManager::IsRegistered(name))
            SceneManager::RegisterScene(name, [](Scene&) {
                GameObject::Create<RectTransform>("UICanvas")->AddComponent<::Canvas>();
            });
    for (const char* name : {"Start", "SelectGame", "SP2", "buildTemplate"}) {
        SCOPED_TRACE(name);
        Engine fresh;
        MakeRun(MakeRecord({"一"}, {}));
        ASSERT_TRUE(fresh.LoadSceneNow(name));
        // Without a canvas there would be no display in any scene, so the missing display below
        // only means something once the canvas is known to exist.
        ASSERT_NE(GameObject::Find("UICanvas"), nullptr);
        // One frame more than a level room needs to place and bind its display.
        for (int i = 0; i < 3; ++i)
            fresh.Frame(0.1f);
        EXPECT_EQ(Display(), nullptr);
    }
}

TEST_F(LevelLayoutTest, ACompletedRecordInFreePlayShowsNoResults) {
    if (!SceneManager::IsRegistered("SP1"))
        SceneManager::RegisterScene(
            "SP1", [](Scene&) { GameObject::Create<RectTransform>("UICanvas")->AddComponent<::Canvas>(); });
    // A record with neither goals nor bans, as free play has it.
    Level::LevelPtr record = MakeRecord({}, {});
    EventCondition::CurrentLevelManage* run = MakeRun(record);
    ASSERT_TRUE(engine.LoadSceneNow("SP1"));
    Frames(2);
    // Set by hand, and only after the first frames, so that it is the run that meets a completed
    // record in a scene already under way.
    record->isCompleted = true;
    Frames(5);
    EXPECT_FALSE(run->vect);
    EXPECT_EQ(GameObject::Find("Vectory"), nullptr);
    // The pause belongs to the results, so without a panel time has to keep running.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelLayoutTest, TheCountdownTextHasTwoDigitsEach) {
    // Fractions are cut off, not rounded: 59.9 stays at 00:59 and 90.5 at 01:30. The value 3599 is
    // 59 x 60 + 59, the largest whole second below an hour.
    const std::pair<float, const char*> cases[] = {{90, "01:30"},  {0, "00:00"},    {59.9f, "00:59"},
                                                   {600, "10:00"}, {3599, "59:59"}, {90.5f, "01:30"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Level::LevelLayoutManage::FormatTime(seconds), text) << seconds;
}

} // namespace
