// The builder's fly camera: walking by the stick relative to the view, turning by
// a finger outside the left quarter, the lift buttons, and the freeze while the
// editor works on its palette.
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEventData.h"
#include "game/PlayerManage/Build/FirstPersonController.h"
#include "game/PlayerManage/Build/UpAndDown.h"
#include "tests/game/build/BuilderFixture.h"

namespace {

// Fixture that adds a stick area near the lower left corner and a gravity-free body with the fly
// controller to the builder's scene. The objects belong to the scene; the fixture holds plain
// pointers to them.
class FlyCameraTest : public BuilderTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: the camera turned below and the manager handed to the
        // controller come from it.
        BuilderTest::SetUp();
        camera->transform()->SetEulerAngles({0, 0, 0});
        GameObject* screen = GameObject::Create<RectTransform>("UICanvas");
        screen->AddComponent<Canvas>();
        GameObject* stickArea = GameObject::Create<RectTransform>("joystick", screen->transform());
        auto* rt = dynamic_cast<RectTransform*>(stickArea->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({400, 400});
        rt->SetAnchoredPosition({300, 300});
        stickArea->AddComponent<Image>()->raycastTarget = true;
        stick = stickArea->AddComponent<Joystick>();

        GameObject* bodyObject = GameObject::Create("player");
        bodyObject->transform()->SetPosition({0, 1.5f, 0});
        bodyObject->AddComponent<SphereCollider>()->SetRadius(0.25f);
        rb = bodyObject->AddComponent<Rigidbody>();
        rb->useGravity = false;
        body = bodyObject->AddComponent<FirstPersonController>();
        body->joystick = stick;
        body->rb = rb;
        body->dragAndDropManager = manager;
        Frames(1);
    }
    // The width is static and one test changes it, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { Screen::width = Screen::kHeadlessWidth; }

    // Deflection is a fraction of the stick's radius: {0, 0.2} presses a fifth of the radius above
    // the centre. Finger 7 stays down, so a test must lift it before holding the stick again.
    void HoldStick(Vector2 deflection) {
        Input::Instance().PointerDown(7, stick->ScreenCenter() + deflection * stick->ScreenRadius());
        Frames(2);
    }
    // A finger pressed at `from`, moved by `by` in one frame; returns the yaw it turned.
    float Swipe(Vector2 from, Vector2 by, int finger = 3) {
        // Press, move and release each get a frame of their own, so the controller sees three
        // separate states of the finger.
        const float before = body->yaw();
        Input::Instance().PointerDown(finger, from);
        Frames(1);
        Input::Instance().PointerMove(finger, from + by);
        Frames(1);
        Input::Instance().PointerUp(finger, from + by);
        Frames(1);
        return body->yaw() - before;
    }

    Joystick* stick = nullptr;
    Rigidbody* rb = nullptr;
    FirstPersonController* body = nullptr;
};

// With the view at yaw 90 the stick's up direction becomes world +x. A deflection of 0.2 already
// gives the whole moveSpeed, while {0.05, 0.05}, about 0.07 long, counts as no input.
TEST_F(FlyCameraTest, StickWalksRelativeToTheViewAtOneSpeedAndStopsInsideTheDeadZone) {
    camera->transform()->SetEulerAngles({0, 90, 0});
    HoldStick({0, 0.2f});
    EXPECT_NEAR(rb->velocity.x, body->moveSpeed, 1e-3f);
    EXPECT_NEAR(rb->velocity.z, 0.0f, 1e-3f);
    EXPECT_EQ(rb->velocity.y, 0.0f);
    Input::Instance().PointerUp(7, stick->ScreenCenter());
    Frames(1);
    HoldStick({0.05f, 0.05f});
    EXPECT_EQ(rb->velocity, Vector3::zero());
}

// The place after the move decides, not the place of the press: both swipes start left of the
// boundary, and only the one ending past it turns the view.
TEST_F(FlyCameraTest, OnlyAFingerOutsideTheLeftQuarterTurnsTheView) {
    Screen::width = 1081; // the quarter ends at 270 (integer division)
    EXPECT_EQ(Swipe({260, 900}, {10, 0}), 0.0f) << "ends at x = 270, inside the quarter";
    // Ten pixels give one degree of yaw, so 0.1 degree per pixel.
    EXPECT_NEAR(Swipe({261, 900}, {10, 0}), 1.0f, 1e-4f) << "ends at x = 271";
}

TEST_F(FlyCameraTest, PitchStopsAtTheVerticalAndFlyingMeansLookingSteeplyDown) {
    Swipe({1500, 900}, {0, -5000});
    EXPECT_EQ(body->pitch(), 90.0f);
    // The view is still at the lower limit here, so one pixel upwards leaves it steep enough to
    // count as flying while the finger is held.
    Input::Instance().PointerDown(3, {1500, 600});
    Input::Instance().PointerMove(3, {1500, 601});
    Frames(2);
    EXPECT_TRUE(body->isFlying());
    Input::Instance().PointerUp(3, {1500, 601});
    Frames(2);
    EXPECT_FALSE(body->isFlying()) << "no finger: not flying";
    Swipe({1500, 300}, {0, 10000});
    EXPECT_EQ(body->pitch(), -90.0f);
}

TEST_F(FlyCameraTest, AFingerThatBeganOnAControlNeverTurnsTheView) {
    // The stick's finger sliding out of the left quarter keeps working the stick.
    const Vector2 centre = stick->ScreenCenter();
    EXPECT_EQ(Swipe(centre, {1500, 0}, 7), 0.0f);
}

TEST_F(FlyCameraTest, NothingMovesOrTurnsWhileTheEditorWorksOnThePalette) {
    HoldStick({0, 1});
    const Vector3 walking = rb->velocity;
    // From here the controller writes nothing. The stick is released during the freeze, so the old
    // velocity shows that the release was not acted on; the first frame after the freeze reads the
    // centred stick and stops the body.
    manager->isBuild = true;
    Input::Instance().PointerUp(7, stick->ScreenCenter());
    EXPECT_EQ(Swipe({1500, 900}, {200, 0}), 0.0f);
    EXPECT_EQ(rb->velocity, walking) << "keeps the velocity of the last frame before";
    manager->isBuild = false;
    Frames(1);
    EXPECT_EQ(rb->velocity, Vector3::zero());
}

TEST_F(FlyCameraTest, HoldingUpForOneSecondLiftsByFlySpeed) {
    rb->isKinematic = true; // only the lift moves it
    auto* up = Control<Button>("up");
    auto* lift = up->gameObject()->AddComponent<UpAndDown>();
    lift->player = body->gameObject();
    lift->btn = up;
    PointerEventData press;
    lift->OnPointerDown(press);
    const float before = body->transform()->position().y;
    // 50 frames of 0.02 s make one second, and the expected rise of 5 is one second at the fly
    // speed.
    Frames(50, 0.02f);
    EXPECT_NEAR(body->transform()->position().y - before, 5.0f, 1e-3f);
    lift->OnPointerUp(press);
    Frames(10, 0.02f);
    EXPECT_NEAR(body->transform()->position().y - before, 5.0f, 1e-3f);
}

TEST_F(FlyCameraTest, LoweringStopsAtTheFloorEvenOnASlowFrame) {
    auto* down = Control<Button>("down");
    auto* lift = down->gameObject()->AddComponent<UpAndDown>();
    lift->player = body->gameObject();
    lift->btn = down;
    PointerEventData press;
    lift->OnPointerDown(press);
    // The body starts at 1.5, so the first of these steps alone would put its centre at 0. The
    // sphere's radius of 0.25 is the lowest allowed centre height, and the upper bound shows that
    // it did go down.
    Frames(3, 0.3f); // 1.5 m a frame
    EXPECT_GE(body->transform()->position().y, 0.25f - 1e-3f);
    EXPECT_LT(body->transform()->position().y, 0.4f);
}

TEST_F(FlyCameraTest, ASecondBodyRemovesItself) {
    GameObject* second = GameObject::Create("second");
    second->AddComponent<FirstPersonController>();
    Frames(1);
    // The instance must still be the first body: a newcomer may neither replace it nor stay in the
    // scene beside it.
    EXPECT_EQ(FirstPersonController::Instance.get(), body);
    EXPECT_EQ(FindObjectsOfType<FirstPersonController>(true).size(), 1u);
}
} // namespace
