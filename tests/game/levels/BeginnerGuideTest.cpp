// The beginner guides: shown once per player in their three scenes, pausing the
// game where they say so, remembered in the player record once closed.
#include "game/GameManage/BeginnerManage/BeginnerGuide.h"
#include "content/level/GuidePanel.h"
#include "content/level/LevelArt.h"
#include "engine/anim/Animator.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/LogLines.h"
#include "tests/game/levels/LevelFixture.h"

namespace {
using namespace LevelTest;
using Level::BeginnerGuide;

class BeginnerGuideTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        Room().probe = false;
    }
    // The room under another scene's name, with a player record and the guide.
    BeginnerGuide* Open(const std::string& sceneName, bool twoPages = false) {
        // Takes the current engine and not the fixture's, because one test below creates engines
        // of its own.
        Engine& current = Engine::Current();
        EXPECT_TRUE(current.LoadSceneNow("LevelsTestRoom"));
        // The guide goes by the scene's name, so the room is renamed after loading and before the
        // guide is built.
        current.activeScene().name = sceneName;
        // Stays open until Open returns, so the player record's holder and the guide are built
        // within the same scope.
        ConstructionScope scope;
        GameObject::Create("PlayerManage")->AddComponent<player::PlayerManage>();
        // Left empty, it gives a guide with a single page.
        std::optional<GuidePage> second;
        if (twoPages) second = GuidePage{BeginnerGuide::kPageTwoText, LevelArt::QuietGuide()};
        return BuildBeginnerGuide("提示", {BeginnerGuide::kPageOneText, LevelArt::BanGuide()}, second);
    }
    // Reads the record from its file and not from the live object, so it shows what was really
    // saved. A missing file fails the test but still yields a default player, which lets the
    // remaining checks run.
    static player::Player Saved() {
        auto p = Save::SaveManage::LoadFromJson<player::Player>(player::PlayerManage::FILE_NAME);
        EXPECT_TRUE(p.has_value());
        return p ? *p : player::Player{};
    }
};

struct GuideCase {
    const char* scene;
    bool pauses;
    // A pointer to member, so one loop can check a different flag for each scene by writing
    // `Saved().*c.flag`.
    bool player::Player::*flag;
};
const GuideCase kGuides[] = {{"NeedCat", false, &player::Player::isFirstPlayRay},
                             {"CatBox", true, &player::Player::isFirstChangeCam},
                             {"BadCat", true, &player::Player::isFirstChangeAttention}};

TEST_F(BeginnerGuideTest, EachGuideShowsUntilClosedOnceAndThenNeverAgain) {
    for (const GuideCase& c : kGuides) {
        SCOPED_TRACE(c.scene);
        {
            // This engine ends with the block, before the second one starts. What the second
            // opening knows about the first can then come only from the saved record.
            Engine first;
            // The time scale is shared by all engines, so it is set to a known value before the
            // guide has a chance to pause.
            Time::timeScale = 1.0f;
            BeginnerGuide* guide = Open(c.scene, std::string(c.scene) == "BadCat");
            EXPECT_TRUE(guide->guideUI->activeSelf());
            EXPECT_EQ(Time::timeScale, c.pauses ? 0.0f : 1.0f);
            first.Frame(0.1f);
            guide->backBtn->Press();
            // Holds for all three scenes: closing ends the pause where there was one and leaves
            // the scale at 1 where there was none.
            EXPECT_EQ(Time::timeScale, 1.0f);
            EXPECT_FALSE(guide->guideUI->activeSelf()) << "the close button hides its panel";
            EXPECT_FALSE(Saved().*c.flag) << "cleared and saved";
        }
        Engine again;
        BeginnerGuide* guide = Open(c.scene);
        // The flag was cleared in the first round, so the guide stays hidden and a scene that
        // paused before no longer does.
        EXPECT_FALSE(guide->guideUI->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    // Every guide cleared only its own flag, so all three are now off.
    const player::Player p = Saved();
    EXPECT_FALSE(p.isFirstPlayRay || p.isFirstChangeCam || p.isFirstChangeAttention);
}

TEST_F(BeginnerGuideTest, AGuideOnlyClearsTheFlagOfItsOwnScene) {
    BeginnerGuide* guide = Open("CatBox");
    guide->backBtn->Press();
    const player::Player p = Saved();
    EXPECT_FALSE(p.isFirstChangeCam);
    // The other two flags still have their starting value, true, so those guides are still to
    // come.
    EXPECT_TRUE(p.isFirstPlayRay);
    EXPECT_TRUE(p.isFirstChangeAttention);
}

TEST_F(BeginnerGuideTest, InAnyOtherSceneNothingShowsAndClosingSavesNothing) {
    BeginnerGuide* guide = Open("Balcony");
    EXPECT_FALSE(guide->guideUI->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The whole text of the record is compared, so a change to any field would show and not only
    // one to the guide flags.
    const std::string before = FileText(player::PlayerManage::FILE_NAME);
    guide->backBtn->Press();
    EXPECT_EQ(FileText(player::PlayerManage::FILE_NAME), before);
}

TEST_F(BeginnerGuideTest, TheBadCatPagesTurnBackAndForthAnyNumberOfTimes) {
    BeginnerGuide* guide = Open("BadCat", true);
    ASSERT_TRUE(guide->right && guide->left);
    // Repeated so that a page turn that works only once, or leaves something behind, is noticed on
    // a later round.
    for (int i = 0; i < 3; ++i) {
        guide->right->Press();
        EXPECT_EQ(guide->image->sprite, guide->spriteB);
        EXPECT_EQ(guide->text->text,
                  "猫对激光聚精会神，也许会错过什么\r\n试试看关闭激光，让猫关注周围的事物吧");
        guide->left->Press();
        EXPECT_EQ(guide->image->sprite, guide->spriteA);
        EXPECT_EQ(guide->text->text, "尽可能避免触发“禁止事项”吧\r\n使用左上角的“重置按钮”重开本关");
    }
    // If both pages had the same picture, the sprite checks in the loop would pass without any
    // page being turned.
    EXPECT_NE(guide->spriteA, guide->spriteB);
}

TEST_F(BeginnerGuideTest, WithoutAPlayerRecordNoGuideShows) {
    LogCapture log;
    // Open is not used here because it always creates a PlayerManage.
    ASSERT_TRUE(engine.LoadSceneNow("LevelsTestRoom"));
    // A scene whose guide would normally show and pause, so its absence comes from the missing
    // record and not from the scene.
    engine.activeScene().name = "CatBox";
    BeginnerGuide* guide = nullptr;
    {
        // The scope is closed before the checks, so the guide is examined only once its
        // construction has ended.
        ConstructionScope scope;
        guide = BuildBeginnerGuide("提示", {"文字", LevelArt::CameraGuide()});
    }
    EXPECT_FALSE(guide->guideUI->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(HasLine(log, "no PlayerManage", LogLevel::Warning));
}

TEST_F(BeginnerGuideTest, TheGuideCardCoversNoneOfTheDisplaysControlsAndStaysOnScreen) {
    // With the level's display in place, as the player sees the first guide, on a
    // screen of the layout's own size.
    Screen::SetResolution(2640, 1200);
    MakeRun(MakeRecord({"用激光把猫咪引到软垫上", "让猫咪盯着激光点看5秒"}, {"禁一"}));
    BeginnerGuide* guide = Open("NeedCat", true);
    // A few frames let the layout settle before any rectangle is measured.
    Frames(3);
    Level::LevelLayoutManage* hud = Display();
    ASSERT_NE(hud, nullptr);
    // Measures an object's rectangle in world space, so that objects under different parents can
    // be compared directly.
    auto box = [](const GameObject* go) {
        const std::array<Vector3, 4> c =
            static_cast<const RectTransform*>(go->transform())->GetWorldCorners();
        Rect r{c[0].x, c[0].y, 0, 0};
        float maxX = c[0].x, maxY = c[0].y;
        // The smallest and largest coordinates are taken over all corners, so their order does not
        // matter. Corners at x = 10 and x = 30 give x = 10 and a width of 20.
        for (const Vector3& p : c) {
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        r.width = maxX - r.x;
        r.height = maxY - r.y;
        return r;
    };
    const Rect card = box(guide->guideUI.get());
    const Rect screen = box(UiRoot());
    EXPECT_GE(card.x, screen.x);
    EXPECT_GE(card.y, screen.y);
    EXPECT_LE(card.x + card.width, screen.x + screen.width);
    EXPECT_LE(card.y + card.height, screen.y + screen.height);
    // The goal panel grows downward with its lines: the card stays left of it and
    // of its fold button whatever its height.
    for (const GameObject* column : {hud->goalCloseUi->gameObject(), hud->closeGoal->gameObject()})
        EXPECT_LE(card.x + card.width, box(column).x) << "the card reaches under " << column->name;
    struct Control {
        const char* what;
        GameObject* object;
    };
    const Control controls[] = {{"the reset button", hud->resetLevel->gameObject()},
                                {"the back button", hud->backBtn->gameObject()},
                                {"the laser button", hud->openDot->gameObject()},
                                {"the stick", hud->joystick->gameObject()},
                                {"the camera buttons", hud->switchBefore->gameObject()},
                                {"the camera buttons", hud->switchNext->gameObject()}};
    for (const Control& c : controls) {
        const Rect r = box(c.object);
        // Two rectangles are apart as soon as one lies wholly to the right, left, above or below
        // the other. Edges that just touch count as apart.
        const bool apart = r.x >= card.x + card.width || card.x >= r.x + r.width ||
                           r.y >= card.y + card.height || card.y >= r.y + r.height;
        EXPECT_TRUE(apart) << "the card covers " << c.what;
    }
    // The resolution is shared state and would otherwise carry over into later tests.
    Screen::Reset();
}
} // namespace
