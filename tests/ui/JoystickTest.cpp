/*
 * Steers an on-screen joystick with simulated fingers and keys and checks its two axes and the
 * place of its handle. Each test starts from the same 400 unit wide stick, whose radius of 200
 * turns an offset from the centre into a value between -1 and 1. Fingers, keys, a focused text
 * field and hiding the stick all affect the same axes, and several tests check which of them wins.
 */
#include "tests/ui/UITestSupport.h"
#include <cmath>

class JoystickTest : public UITest {
protected:
    void SetUp() override {
        RectTransform* bg = MakePanel("joystick", nullptr, {-800, -300}, {400, 400});
        RectTransform* knob = MakePanel("Handle", bg, {0, 0}, {160, 160});
        stick = bg->gameObject()->AddComponent<Joystick>();
        stick->handle = knob;
        centre = CentreOf(bg);
    }
    void ExpectAxes(float h, float v) {
        EXPECT_NEAR(stick->Horizontal(), h, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), v, 1e-4f);
    }
    Joystick* stick = nullptr;
    // Centre on the screen, to which finger offsets are added; it must be read again when the
    // canvas scale changes.
    Vector2 centre;
};

TEST_F(JoystickTest, AFingerDeflectsWithinTheCircleAndLettingGoReturnsToZero) {
    Down(centre + Vector2(150, 0));
    ExpectAxes(0.75f, 0);
    MoveTo(centre + Vector2(300, 0)); // beyond the rim: full deflection
    ExpectAxes(1, 0);
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(200, 0));
    // This point is about 283 from the centre, so it is pulled back to the rim along its
    // direction. Both axes read 0.707, where clamping each alone would give 1 and 1.
    MoveTo(centre + Vector2(200, 200));
    const float d = std::sqrt(0.5f);
    ExpectAxes(d, d);
    EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-5f);
    MoveTo(centre + Vector2(-50, -100)); // inside: proportional
    ExpectAxes(-0.25f, -0.5f);
    MoveTo(centre + Vector2(2000, 1000)); // the finger may leave the stick and keep steering
    // The direction is kept far outside: 2000 / 2236 is about 0.89.
    EXPECT_GT(stick->Horizontal(), 0.8f);
    Up(centre + Vector2(2000, 1000));
    ExpectAxes(0, 0);
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, DeadZoneAxisOptionsAndHandleRangeShapeTheOutput) {
    stick->deadZone = 0.2f;
    Down(centre + Vector2(30, 0));
    // 30 / 200 is 0.15, below the dead zone of 0.2. Beyond it the value is not rescaled, so the
    // next move still reads exactly 0.5.
    ExpectAxes(0, 0);
    MoveTo(centre + Vector2(100, 100));
    ExpectAxes(0.5f, 0.5f);
    Up(centre);
    stick->deadZone = 0;
    stick->axisOptions = Joystick::AxisOptions::Horizontal;
    stick->handleRange = 0.5f;
    Down(centre + Vector2(100, 150));
    ExpectAxes(0.5f, 0);
    // The handle travels deflection times radius times handleRange, here 0.5 * 200 * 0.5. The
    // vertical 0.75 is dropped for the handle as well as for the axis.
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(50, 0));
    Up(centre);
}

TEST_F(JoystickTest, AScaledCanvasKeepsTheDeflectionInCanvasUnits) {
    Screen::SetResolution(1320, 600);
    canvas->SetScaleFactor(0.5f);
    // Runs a frame with the new scale before the centre and radius are read; the radius of 200
    // units is then 100 pixels.
    engine.Frame(kDt);
    centre = stick->ScreenCenter();
    EXPECT_FLOAT_EQ(stick->ScreenRadius(), 100);
    Down(centre + Vector2(50, 0)); // half the drawn radius
    ExpectAxes(0.5f, 0);
    Up(centre);
}

TEST_F(JoystickTest, KeysMoveTheSameAxesOnlyWhileNoFingerOrTextFieldHasThem) {
    struct Case {
        std::vector<KeyCode> keys;
        float h, v;
    };
    // Two keys at right angles give a direction of length 1, so diagonals are no stronger than a
    // single key.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::D, KeyCode::W}, d, d},
        {{KeyCode::A, KeyCode::D}, 0, 0},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys)
            Input::Instance().KeyDown(k);
        engine.Frame(kDt);
        ExpectAxes(c.h, c.v);
        for (KeyCode k : c.keys)
            Input::Instance().KeyUp(k);
        engine.Frame(kDt);
        ExpectAxes(0, 0);
    }

    // This key stays down to the end of the test, so each later zero comes from what overrides it.
    Input::Instance().KeyDown(KeyCode::RightArrow);
    engine.Frame(kDt);
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(200, 0)); // the handle shows it too
    Down(centre + Vector2(0, 100));                                // a finger wins over the keys
    ExpectAxes(0, 0.5f);
    Up(centre);
    // The key was held all along and takes over again once the finger is gone.
    ExpectAxes(1, 0);

    RectTransform* fieldRect = MakePanel("name", nullptr, {500, 0}, {300, 60});
    auto* field = fieldRect->gameObject()->AddComponent<InputField>();
    Tap(CentreOf(fieldRect));
    ASSERT_TRUE(field->isFocused());
    ExpectAxes(0, 0); // typing is not steering

    // Ends the focus first, so that the zero below is due to the inactive stick alone.
    field->DeactivateInputField();
    stick->gameObject()->SetActive(false); // the laser is off
    ExpectAxes(0, 0);
}

TEST_F(JoystickTest, HidingAHeldStickReleasesIt) {
    Down(centre + Vector2(200, 0));
    ExpectAxes(1, 0);
    stick->gameObject()->SetActive(false);
    ExpectAxes(0, 0);
    // The finger's release comes while the stick is hidden. Showing it again must not bring back
    // the old hold.
    Up(centre + Vector2(200, 0));
    stick->gameObject()->SetActive(true);
    EXPECT_FALSE(stick->isHeld());
    ExpectAxes(0, 0);
}
