/*
 * Checks the status bubble that a cat's display puts on the UI canvas: which picture it shows,
 * when it blinks and how it follows the cat's head. The fixture builds a camera, a canvas, a head
 * and four pictures, and MakeDisplay then wires a cat to them. Tests step the engine frame by
 * frame and read the bubble back through uiElement and currentImage. Game time runs on from the
 * start of a test, so the times given to RunUntil must rise within it.
 */
#include "game/Cat/CatDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/LogLines.h"
#include "tests/support/EngineFixture.h"

namespace {

SpritePtr Picture(const char* name) {
    return Sprite::Create(std::make_shared<Bitmap>(name, 4, 4), name);
}

// The Image sits on a child, so the display has to find currentImage below the bubble's root.
GameObject* BuildBubble() {
    GameObject* bubble = GameObject::Create<RectTransform>("bubble");
    GameObject* picture = GameObject::Create<RectTransform>("picture", bubble->transform());
    picture->AddComponent<Image>();
    return bubble;
}

class CatDisplayTest : public EngineTest {
protected:
    void SetUp() override {
        Screen::Reset();
        GameObject* view = GameObject::Create("Main Camera");
        view->tag = "MainCamera";
        camera = view->AddComponent<Camera>();
        GameObject* ui = GameObject::Create<RectTransform>("UICanvas");
        canvas = ui->AddComponent<Canvas>();
        head = GameObject::Create("head")->transform();
        // Straight ahead of the unmoved camera, which puts the head at the middle of the view.
        head->SetPosition({0, 0, 5});
        for (const char* name : {"idle", "focusing", "listening", "waiting"})
            pictures.push_back(Picture(name));
    }

    // The cat's display as the template builds it; `before` runs while the cat
    // is still being built, as a state's Enter would at the cat's creation.
    Cat::CatDisplay* MakeDisplay(bool withCanvas = true,
                                 const std::function<void(Cat::CatDisplay*)>& before = {}) {
        // Holds the cat in its building state until this function returns, so the fields below are
        // filled in before the display starts up.
        ConstructionScope scope;
        GameObject* cat = GameObject::Create("cat");
        auto* display = cat->AddComponent<Cat::CatDisplay>();
        display->uiTemplate = Prefab{"bubble", BuildBubble};
        display->catHead = head;
        if (withCanvas) display->canvas = canvas;
        display->statusImages = pictures;
        if (before) before(display);
        return display;
    }

    static bool Shown(const Cat::CatDisplay* d) { return d->uiElement->gameObject()->activeSelf(); }
    // Runs whole frames until `seconds` of game time have passed since the start.
    void RunUntil(float seconds) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame. The loop can overshoot by up to a frame, so blink checks keep 0.1 s
        // away from each switch.
        while (Time::time + 1e-6 < seconds)
            engine.Frame(1.0f / 60.0f);
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Transform* head = nullptr;
    // The index is the status number: TriggerEventStatus(2) must show pictures[2].
    std::vector<SpritePtr> pictures;
};

TEST_F(CatDisplayTest, StartsShowingTheIdlePictureOnTheCanvas) {
    Cat::CatDisplay* display = MakeDisplay();
    ASSERT_TRUE(display->uiElement);
    EXPECT_EQ(display->uiElement->parent(), canvas->transform());
    EXPECT_TRUE(Shown(display));
    EXPECT_EQ(display->currentImage->sprite, pictures[0]);
}

TEST_F(CatDisplayTest, BlinksShownTwoSecondsHiddenFive) {
    Cat::CatDisplay* display = MakeDisplay();
    struct Check {
        float at;
        bool shown;
    };
    // One cycle is 7 s: shown from 0 to 2, hidden to 7, shown to 9, hidden to 14, then shown
    // again.
    for (Check c : {Check{1.9f, true}, Check{2.1f, false}, Check{6.9f, false}, Check{7.1f, true},
                    Check{8.9f, true}, Check{9.1f, false}, Check{14.1f, true}}) {
        RunUntil(c.at);
        EXPECT_EQ(Shown(display), c.shown) << c.at;
    }
}

TEST_F(CatDisplayTest, EveryTriggerRestartsTheCycleWithItsPicture) {
    Cat::CatDisplay* display = MakeDisplay();
    RunUntil(0.5f);
    display->TriggerEventStatus(1);
    RunUntil(1.5f);
    display->TriggerEventStatus(2);
    EXPECT_EQ(display->currentImage->sprite, pictures[2]);
    struct Check {
        float at;
        bool shown;
    };
    // The last trigger came at 1.5 s, so the bubble hides at 3.5 and returns at 8.5. Were the
    // cycle from the trigger at 0.5 still running, it would hide the bubble at 2.5 and fail the
    // first check.
    for (Check c : {Check{3.4f, true}, Check{3.6f, false}, Check{8.4f, false}, Check{8.6f, true}}) {
        RunUntil(c.at);
        EXPECT_EQ(Shown(display), c.shown) << c.at;
        EXPECT_EQ(display->currentImage->sprite, pictures[2]) << "blinking keeps the picture";
    }
}

TEST_F(CatDisplayTest, TriggerBeforeTheBubbleExistsChangesNothing) {
    Cat::CatDisplay* display =
        MakeDisplay(true, [](Cat::CatDisplay* early) { early->TriggerEventStatus(3); });
    EXPECT_EQ(display->currentImage->sprite, pictures[0]);
    RunUntil(2.1f);
    EXPECT_FALSE(Shown(display)) << "the cycle started with the bubble, not with the early trigger";
}

TEST_F(CatDisplayTest, WithoutACanvasEveryOperationIsANoOp) {
    Cat::CatDisplay* display = MakeDisplay(false);
    EXPECT_FALSE(display->uiElement);
    // These calls have no expectations after them: the test passes if they run without crashing.
    display->TriggerEventStatus(1);
    display->ShowStatus(2);
    display->HideStatus();
    RunUntil(1.0f);
}

TEST_F(CatDisplayTest, AMissingPictureShowsTheBubbleWithThePictureItHad) {
    Cat::CatDisplay* display = MakeDisplay();
    // The bubble is in its hidden phase here, so seeing it afterwards proves that ShowStatus
    // turned it on. Status 7 lies past the last picture, index 3.
    RunUntil(2.5f);
    display->ShowStatus(7);
    EXPECT_TRUE(Shown(display));
    EXPECT_EQ(display->currentImage->sprite, pictures[0]);
}

TEST_F(CatDisplayTest, FollowsTheHeadOnTheScreenOnCanvasesOfAnySize) {
    struct Case {
        float scale;
        Vector3 viewport; // where the head is in the camera's view
    };
    for (Case c : {Case{1.0f, {0.5f, 0.5f, 5}}, Case{0.5f, {0.5f, 0.5f, 5}}, Case{0.5f, {0.75f, 0.2f, 3}}}) {
        canvas->SetScaleFactor(c.scale);
        // Each pass adds another cat, and the earlier ones stay alive following the same head.
        Cat::CatDisplay* display = MakeDisplay();
        head->SetPosition(camera->ViewportToWorldPoint(c.viewport));
        Frames(2); // one physics step at least
        const Vector2 size = canvas->rectTransform()->size();
        const Vector2 at = display->uiElement->anchoredPosition();
        // Positions count from the canvas centre, with the bubble 50 units above the head.
        // Viewport (0.75, 0.2) gives x = 0.25 of the width and y = -0.3 of the height, plus 50.
        EXPECT_NEAR(at.x, (c.viewport.x - 0.5f) * size.x, 0.5f) << c.scale;
        EXPECT_NEAR(at.y, (c.viewport.y - 0.5f) * size.y + 50.0f, 0.5f) << c.scale;
    }
}

TEST_F(CatDisplayTest, FollowsTheHeadWhileTheGameIsPausedAndTheCameraMoves) {
    // A start countdown holds the game at time scale 0 while the camera swoops in.
    Cat::CatDisplay* display = MakeDisplay();
    Frames(2);
    Time::timeScale = 0.0f;
    const Vector3 viewport{0.8f, 0.3f, 4.0f};
    camera->transform()->SetPosition({1.5f, 0.5f, -2.0f});
    head->SetPosition(camera->ViewportToWorldPoint(viewport));
    // A single frame at time scale 0 must be enough, so following can't depend on game time
    // advancing.
    Frames(1);
    Time::timeScale = 1.0f;
    const Vector2 size = canvas->rectTransform()->size();
    const Vector2 at = display->uiElement->anchoredPosition();
    EXPECT_NEAR(at.x, (viewport.x - 0.5f) * size.x, 0.5f);
    EXPECT_NEAR(at.y, (viewport.y - 0.5f) * size.y + 50.0f, 0.5f);
}

TEST_F(CatDisplayTest, AHeadBehindTheCameraLeavesTheBubbleWhereItWasAndBlinking) {
    Cat::CatDisplay* display = MakeDisplay();
    Frames(2);
    const Vector2 before = display->uiElement->anchoredPosition();
    EXPECT_NEAR(before.y, 50.0f, 0.5f);
    // Off the camera's axis as well as behind it, so a projection that ignored depth would shift
    // the bubble and break the exact comparison below.
    head->SetPosition({0.4f, 0.3f, -2});
    RunUntil(2.1f);
    EXPECT_EQ(display->uiElement->anchoredPosition(), before);
    EXPECT_FALSE(Shown(display));
}

TEST_F(CatDisplayTest, TheBubbleGoesWithTheCat) {
    Cat::CatDisplay* display = MakeDisplay();
    // The bubble's parent is the canvas, so it doesn't go as a child of the cat. The Ref turns
    // false once the bubble is destroyed, and display must not be used after that point.
    Ref<RectTransform> bubble = display->uiElement;
    Destroy(display->gameObject());
    Frames(2); // the cat goes at the end of one frame, its bubble at the end of the next
    EXPECT_FALSE(bubble);
}

} // namespace
