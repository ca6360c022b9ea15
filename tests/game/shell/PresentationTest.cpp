/*
 * Adds the game's menu, celebration, tip, picture and scaling components to small hand-built
 * objects, steps frames and checks what a player would see or hear. Most tests follow the same
 * path: build panels with the fixture's helpers, assign the component's public fields, run some
 * frames, then read back a position, scale, text or material value. Fields have to be assigned
 * before the frame or call that uses them. Time scale, screen size and the random state are shared
 * engine state, so tests that depend on them set them first.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/UIAnimation/Celebrator.h"
#include "game/UIAnimation/CuteButtonUIAnimation.h"
#include "game/UIAnimation/StartAnimation.h"
#include "game/UIManage/AdaptivaCanvas.h"
#include "game/UIManage/FullScreenAdjuster.h"
#include "game/UIManage/ImageCache.h"
#include "game/UIManage/SelectGameController.h"
#include "game/UIManage/Splash.h"
#include "tests/game/LogLines.h"
#include "tests/ui/UITestSupport.h"

namespace {
class PresentationTest : public UITest {
protected:
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off. A quotient of
    // 35.9999, a usual float result, gives 36 frames and not 35, so an animation is not checked
    // one frame before its end.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};

TEST_F(PresentationTest, ShowingTheMenuWithoutAButtonOnlySlidesTheMenuIn) {
    RectTransform* menu = MakePanel("menu", nullptr, {0, StartAnimation::kHiddenY}, {800, 600});
    auto* slide = menu->gameObject()->AddComponent<StartAnimation>();
    // settingsButton stays unset here, so both showing and hiding have to cope without a button to
    // move.
    slide->settingsMenu = menu;
    slide->ShowSettingsMenu();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(menu->anchoredPosition().y, 0.0f);
    slide->HideSettingsMenu();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(menu->anchoredPosition().y, StartAnimation::kHiddenY);
}

TEST_F(PresentationTest, TheButtonHeightOfTheLastShowIsTheOneHidingReturnsTo) {
    RectTransform* menu = MakePanel("menu", nullptr, {0, StartAnimation::kHiddenY}, {800, 600});
    RectTransform* button = MakePanel("button", nullptr, {300, 420}, {120, 120});
    auto* slide = menu->gameObject()->AddComponent<StartAnimation>();
    slide->settingsMenu = menu;
    slide->settingsButton = button;
    slide->ShowSettingsMenu();
    // yPos is the height that hiding later returns the button to. It is taken from the button's
    // position at the moment of the call, here 420.
    EXPECT_FLOAT_EQ(slide->yPos, 420.0f);
    Seconds(0.1f);
    const float moved = button->anchoredPosition().y;
    // Makes sure the button is really on its way. Were it still at 420, the second show below
    // would record the same height and prove nothing.
    ASSERT_NE(moved, 420.0f);
    // A second show in mid-slide overwrites yPos with the current height. Hiding then goes back to
    // that height and not to the 420 of the first show.
    slide->ShowSettingsMenu();
    EXPECT_FLOAT_EQ(slide->yPos, moved);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(button->anchoredPosition().y, -300.0f);
    slide->HideSettingsMenu();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(button->anchoredPosition().y, moved);
}

TEST_F(PresentationTest, MenusSlideWhileTheGameIsPaused) {
    RectTransform* menu = MakePanel("menu", nullptr, {0, StartAnimation::kHiddenY}, {800, 600});
    auto* slide = menu->gameObject()->AddComponent<StartAnimation>();
    slide->settingsMenu = menu;
    slide->SetGameStop(0);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // The time scale is still 0 here, yet the slide has to arrive within its normal 0.6 seconds,
    // so it must run on unscaled time.
    slide->ShowSettingsMenu();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(menu->anchoredPosition().y, 0.0f);
    // A negative argument leaves the time scale at 0 and does not pass -3 on to the clock.
    slide->SetGameStop(-3);
    EXPECT_EQ(Time::timeScale, 0.0f);
    slide->SetGameStop(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(PresentationTest, TheSelectionPanelRisesToTheCentreAndDropsOut) {
    RectTransform* panel = MakePanel("panel", nullptr, {0, 0}, {2000, 1000});
    auto* entrance = canvasObject->AddComponent<UIManage::SelectGameController>();
    entrance->selectGamePanel = panel;
    Frames(1);
    // The panel was built at height 0. One frame later it must already be below -1000, a whole
    // panel height down, so that it rises from out of view.
    EXPECT_LT(panel->anchoredPosition().y, -1000.0f);
    Seconds(1.05f);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 0));
    entrance->MoveOut();
    Seconds(0.21f);
    // Moving out has two parts: the panel first lifts to about 100, reached after some 0.2
    // seconds, and then falls to -1500. The tolerance of 1 allows for the frame not landing
    // exactly on the turning point.
    EXPECT_NEAR(panel->anchoredPosition().y, 100.0f, 1.0f);
    Seconds(0.85f);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, -1500));
}

TEST_F(PresentationTest, AQuickTapEndsAtTheButtonsOwnScaleWithTheWobbleRunningAgain) {
    RectTransform* rt = MakePanel("button", nullptr, {0, 0}, {300, 150});
    // A scale other than 1 shows whether the tap animation returns to the button's own size or to
    // a fixed 1.
    rt->SetLocalScale({0.8f, 0.8f, 1.0f});
    rt->gameObject()->AddComponent<Button>();
    auto* cute = rt->gameObject()->AddComponent<CuteButtonUIAnimation>();
    Frames(2);
    EXPECT_TRUE(cute->rotateTween.IsActive());
    Down(CentreOf(rt));
    // Pressing stops the wobble at once, with no frame in between. It runs again after the release
    // animation has ended, which the last line checks.
    EXPECT_FALSE(cute->rotateTween.IsActive());
    Up(CentreOf(rt));
    Seconds(0.3f);
    EXPECT_EQ(rt->localScale(), Vector3(0.8f, 0.8f, 1.0f));
    EXPECT_TRUE(cute->rotateTween.IsActive());
}

TEST_F(PresentationTest, TheCanvasFactorIsTheTighterOfTheTwoRatios) {
    struct Case {
        int width, height;
        float factor;
    };
    // The reference size is 2640 x 1200, and the smaller of the two ratios wins so that the layout
    // fits both ways. 1920 x 1080 gives 0.727 and 0.9, so the width decides; 2400 x 1080 gives
    // 0.909 and 0.9, so the height does.
    const Case cases[] = {{2640, 1200, 1.0f}, {1920, 1080, 1920.0f / 2640.0f}, {2400, 1080, 0.9f}};
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        GameObject* go = GameObject::Create<RectTransform>("UICanvas");
        auto* canvas = go->AddComponent<Canvas>();
        auto* adapt = go->AddComponent<GameSystem::AdaptivaCanvas>();
        // No frame has run yet: the factor must be in place as soon as the component has been
        // added.
        EXPECT_FLOAT_EQ(adapt->factor, c.factor) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.factor);
        EXPECT_FLOAT_EQ(adapt->AdaptFactor(), c.factor);
    }
}

TEST_F(PresentationTest, AResizedScreenGetsTheFactorOfItsNewSize) {
    auto* adapt = canvasObject->AddComponent<GameSystem::AdaptivaCanvas>();
    Frames(1);
    Screen::SetResolution(1320, 600);
    Frames(1);
    // 1320 / 2640 and 600 / 1200 are both 0.5. The resize is picked up by a running frame, without
    // a call from the test.
    EXPECT_FLOAT_EQ(adapt->factor, 0.5f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    Screen::SetResolution(0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f) << "a window shrunk to nothing keeps the last factor";
}

TEST_F(PresentationTest, CelebratingShowsEveryPieceWithTheCelebrationSound) {
    GameObject* sounds = GameObject::Create("SoundEffectManager");
    auto* source = sounds->AddComponent<AudioSource>();
    auto* effects = sounds->AddComponent<SoundEffectManager>();
    effects->audioSource = source;
    // Six distinct clips let the check below tell index 4, the celebration sound, from its
    // neighbours. The samples are silence, as only the choice of clip and the playing state
    // matter.
    for (int i = 0; i < 6; ++i) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "effect" + std::to_string(i);
        clip->samples.assign(4410, 0.0f);
        effects->soundEffectsList.push_back(clip);
    }
    GameObject* root = GameObject::Create("Celebrator");
    for (const char* name : {"confetti", "banner"})
        GameObject::Create(name, root->transform())->SetActive(false);
    // The children must exist before this line, because celes is already expected to hold both of
    // them when AddComponent returns.
    auto* celebrator = root->AddComponent<Celebrator>();
    EXPECT_EQ(Celebrator::Instance.get(), celebrator);
    ASSERT_EQ(celebrator->celes.size(), 2u);
    // The second round plays again while the pieces are already shown, so a repeated celebration
    // is covered too.
    for (int round = 0; round < 2; ++round) {
        celebrator->Play();
        for (const Ref<GameObject>& piece : celebrator->celes)
            EXPECT_TRUE(piece->activeSelf());
        EXPECT_EQ(source->clip(), effects->soundEffectsList[4]);
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(PresentationTest, TheTipIsOneOfTheTwentyAndAMissingLabelIsReported) {
    Splash tips;
    ASSERT_EQ(tips.splashTexts.size(), 20u);
    EXPECT_EQ(tips.splashTexts.front(), "谁控制了激光，谁就控制了猫！");
    EXPECT_EQ(tips.splashTexts.back(), "猫和光的对决，永远不会结束！");

    // A fixed seed makes the pick repeatable. The check accepts any text from the list, so it does
    // not depend on which one the seed gives.
    Random::InitState(2);
    RectTransform* label = MakeRect("tip", nullptr, {0, 0}, {800, 100});
    auto* splash = label->gameObject()->AddComponent<Splash>();
    splash->tipText = label->gameObject()->AddComponent<Text>();
    Frames(1);
    const auto& all = splash->splashTexts;
    EXPECT_NE(std::find(all.begin(), all.end(), splash->tipText->text), all.end());

    LogCapture log;
    // This Splash has no tipText, which must give exactly one error after its first frame.
    GameObject::Create("noLabel")->AddComponent<Splash>();
    Frames(1);
    EXPECT_EQ(CountErrors(log), 1);
}

TEST_F(PresentationTest, ASecondPictureCacheRemovesOnlyItself) {
    GameObject* first = GameObject::Create("ImageCache");
    auto* cache = first->AddComponent<ImageCache>();
    cache->Store(2, Sprite::Create(std::make_shared<Bitmap>("p", 4, 4)));
    // Ref tells whether its object still exists, which a plain pointer to a destroyed component
    // could not. The frame below gives the removal time to happen: the component goes, its
    // GameObject stays.
    Ref<GameObject> second = GameObject::Create("ImageCache");
    Ref<ImageCache> copy = second->AddComponent<ImageCache>();
    Frames(1);
    EXPECT_TRUE(second);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ImageCache::Instance.get(), cache);
    EXPECT_NE(cache->Picture(2), nullptr);
    // Only slot 2 was filled. An empty slot, a number past the stored pictures and a negative
    // number must each give null instead of reading out of bounds.
    EXPECT_EQ(cache->Picture(1), nullptr);
    EXPECT_EQ(cache->Picture(9), nullptr);
    EXPECT_EQ(cache->Picture(-1), nullptr);
}

TEST_F(PresentationTest, TheFullScreenMaterialSwitchesSizeAndAMissingOneIsAWarning) {
    LogCapture log;
    auto* missing = GameObject::Create("adjuster")->AddComponent<FullScreenAdjuster>();
    missing->SetWidthAndHeightToSpecificValues();
    // One warning comes from the component starting up and one from the explicit call, since both
    // need the material.
    EXPECT_EQ(CountLines(log, "未指定目标材质", LogLevel::Warning), 2);

    auto material = std::make_shared<Material>("interference");
    {
        // The scope holds back the component's start-up until the block ends, so the material is
        // assigned by the time it is first used. Without it, start-up would meet an empty field,
        // as in the case above.
        ConstructionScope scope;
        auto* adjuster = GameObject::Create("adjuster")->AddComponent<FullScreenAdjuster>();
        adjuster->targetMaterial = material;
    }
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Height"), 1.0f);
    // The adjuster without a material is still alive, so the search finds both. The test relies on
    // the later one coming last.
    FindObjectsOfType<FullScreenAdjuster>().back()->SetWidthAndHeightToSpecificValues();
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.348f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Height"), 0.428f);
}
} // namespace
