/*
 * Drives the laser through engine frames and checks where its dot lands, which camera position the
 * view takes and which sound plays. The base fixture builds the scene, and its helpers press, move
 * and lift a pointer on the stick, running frames so that the deflection reaches the laser through
 * the input layer. Expected positions follow from the aim: an offset of (x, y) points the ray
 * along (x, y, 1) from the first camera. A derived fixture adds a sound player whose clips are
 * named by their list index.
 */
#include "game/PlayerManage/CameraManage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"
#include "tests/game/LogLines.h"
#include "tests/support/EngineFixture.h"
#include <cmath>

namespace {

constexpr float kDt = 0.02f;
constexpr int kFinger = 11;

// The laser in a room: a rendering camera, camera positions, a wall 10 ahead of the
// first, the dot, and a stick on a canvas worked through the input layer.
class CameraManageTest : public EngineTest {
protected:
    void SetUp() override {
        Screen::Reset();
        // The scope lives until SetUp returns, so the laser's dot, stick and camera list are
        // filled in while it is still open.
        ConstructionScope scope;
        GameObject* canvasObject = GameObject::Create<RectTransform>("UICanvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* stickObject = GameObject::Create<RectTransform>("joystick", canvasObject->transform());
        RectTransform* rect = RectTransformOf(stickObject);
        rect->SetSizeDelta({400, 400});
        rect->SetAnchoredPosition({-800, -300});
        stickObject->AddComponent<Image>();
        stick = stickObject->AddComponent<Joystick>();
        stick->keyboardInput = false;

        GameObject* view = GameObject::Create("Main Camera");
        view->tag = "MainCamera";
        view->AddComponent<Camera>();

        environment = GameObject::Create("Environment");
        wall = GameObject::Create("Wall", environment->transform());
        wall->tag = "block";
        wall->transform()->SetPosition({0, 0, 10});
        // The box is 0.1 thick, so its near face is at z = 9.95, the distance used in the expected
        // values. It spans 20 to either side but just 6 up and down: a full sideways aim hits it
        // at 9.95 * 0.8 = 7.96, while the same aim upwards passes over it.
        wall->AddComponent<BoxCollider>()->SetSize({40, 12, 0.1f});

        dot = GameObject::Create("Ray");
        dot->tag = "RedDot";
        // The dot has a collider of its own and sits where the ray ends, so it needs the layer
        // that the laser ignores.
        dot->layer = LayerMask::NameToLayer("Dot");
        dot->AddComponent<SphereCollider>()->SetRadius(0.02f);

        GameObject* laserObject = GameObject::Create("CameraManage");
        laser = laserObject->AddComponent<player::CameraManage>();
        laser->redDot = dot;
        laser->joystick = stick;
        // The three positions differ in both place and heading (0, 120 and 240 degrees), so a
        // switch to the wrong one shows in the view's pose.
        for (int i = 0; i < 3; ++i) {
            GameObject* position = GameObject::Create(Str("Camera", i));
            position->transform()->SetPosition({0.0f, 0.0f, -0.5f * i});
            position->transform()->SetEulerAngles({0, 120.0f * i, 0});
            laser->cameras.push_back(position);
        }
    }
    void TearDown() override { Screen::Reset(); }

    // Holds the stick at (h, v) for a frame.
    void Hold(float h, float v) {
        // Scaled by the stick's radius, so (1, 0) is a full deflection to the right whatever the
        // screen size.
        const Vector2 at = stick->ScreenCenter() + Vector2(h, v) * stick->ScreenRadius();
        Input& input = Input::Instance();
        // The first call presses the pointer and later ones move it, so successive holds with
        // different values belong to one gesture until Release.
        if (_held)
            input.PointerMove(kFinger, at);
        else
            input.PointerDown(kFinger, at);
        _held = true;
        _at = at;
        engine.Frame(kDt);
    }
    // Frames run even if nothing was held. The rest position has to be seen by a frame before the
    // offset counts as committed.
    void Release() {
        if (_held) Input::Instance().PointerUp(kFinger, _at);
        _held = false;
        engine.Frame(kDt);
        engine.Frame(kDt);
    }
    void Gesture(float h, float v) {
        Hold(h, v);
        Hold(h, v);
        Release();
    }
    Vector3 Dot() const { return dot->transform()->position(); }

    Joystick* stick = nullptr;
    GameObject* environment = nullptr;
    GameObject* wall = nullptr;
    GameObject* dot = nullptr;
    player::CameraManage* laser = nullptr;
    bool _held = false;
    Vector2 _at;
};

struct GestureCase {
    const char* name;
    std::vector<Vector2> gestures;
    float offset; // along the camera's right axis after the last gesture
};

class CameraManageGestureTest : public CameraManageTest, public ::testing::WithParamInterface<GestureCase> {};

// A full deflection is worth an offset of 0.8. The dot's x is that offset times 9.95, the distance
// to the wall's near face, so 0.8 puts it at 7.96.
TEST_P(CameraManageGestureTest, EachGestureAddsToTheOffsetTheLastOneLeft) {
    const GestureCase& c = GetParam();
    engine.Frame(kDt);
    for (Vector2 g : c.gestures)
        Gesture(g.x, g.y);
    EXPECT_NEAR(laser->restingOffset().x, c.offset, 1e-4f) << c.name;
    // The dot stays where the aim leaves it: on the wall, 10 ahead.
    EXPECT_NEAR(Dot().x, 9.95f * c.offset, 1e-3f) << c.name;
    EXPECT_NEAR(Dot().z, 10.0f - 0.05f, 1e-3f) << c.name;
}

// The third case shows that the stored offset itself is limited: 0.8 + 0.8 is kept as 0.8, and
// full left brings it to 0. Had 1.6 been stored, 0.8 would remain.
INSTANTIATE_TEST_SUITE_P(
    Gestures, CameraManageGestureTest,
    ::testing::Values(GestureCase{"full right from rest", {{1, 0}}, 0.8f},
                      GestureCase{"full right twice, clamped", {{1, 0}, {1, 0}}, 0.8f},
                      GestureCase{"full right twice, then full left", {{1, 0}, {1, 0}, {-1, 0}}, 0.0f},
                      GestureCase{"half right twice", {{0.5f, 0}, {0.5f, 0}}, 0.8f},
                      GestureCase{"a quarter right and a quarter left", {{0.25f, 0}, {-0.25f, 0}}, 0.0f}));

TEST_F(CameraManageTest, AStickBarelyDeflectedCountsAsRestAndCommitsTheOffset) {
    engine.Frame(kDt);
    Hold(0.5f, 0);
    Hold(0.0008f, 0.0008f); // still held, but at rest: the 0.4 so far is kept
    // Adds 0.4 to the 0.4 committed a moment ago. Without the commit, the same deflection would
    // give 0.4 again.
    Hold(0.5f, 0);
    EXPECT_NEAR(laser->gestureOffset().x, 0.8f, 1e-4f);
    Release();
    Hold(-0.5f, 0);
    Hold(-0.0015f, 0); // a real deflection: the gesture goes on from where it began
    // The offset is worked out from the start of the gesture, not from the previous frame: 0.8 *
    // 0.0015 = 0.0012 comes off the committed 0.8, and the -0.4 of the frame before leaves no
    // trace.
    EXPECT_NEAR(laser->gestureOffset().x, 0.8f - 0.0012f, 1e-4f);
}

TEST_F(CameraManageTest, VerticalOffsetTurnsTheAimAlongTheCamerasUpAxis) {
    engine.Frame(kDt);
    Gesture(0, -0.5f);
    // Half down is an offset of -0.4, and 9.95 * -0.4 = -3.98, still within the wall's lower edge
    // at -6.
    EXPECT_NEAR(Dot().y, -3.98f, 1e-3f);
    EXPECT_NEAR(laser->restingOffset().y, -0.4f, 1e-4f);
}

TEST_F(CameraManageTest, AimThatMeetsNothingPutsTheDotAHundredAway) {
    engine.Frame(kDt);
    Gesture(0, 1);
    // At the wall's near face this ray is 7.96 up, above the top edge at 6. The direction is
    // normalized first, so the hundred is measured along the ray and not along z.
    const Vector3 aim = Vector3(0, 0.8f, 1).normalized() * 100.0f;
    EXPECT_NEAR(Vector3::Distance(Dot(), aim), 0.0f, 1e-3f);
    EXPECT_FALSE(laser->isDotInCat);
}

// The body has no tag itself; its root does. The wall is the opposite case, tagged itself but
// under an untagged root.
TEST_F(CameraManageTest, DotCountsAsOnTheCatByTheTopAncestorsTagAndLegsChangeNothing) {
    GameObject* cat = GameObject::Create("cat");
    cat->tag = "block";
    GameObject* body = GameObject::Create("body", cat->transform());
    body->transform()->SetPosition({0, 0, 5});
    body->AddComponent<BoxCollider>()->SetSize({1, 1, 0.2f});
    GameObject* leg = GameObject::Create("leg", cat->transform());
    leg->tag = "catLeg";
    leg->transform()->SetPosition({0, 0, 4});
    leg->AddComponent<BoxCollider>()->SetSize({1, 1, 0.2f});
    leg->SetActive(false);
    engine.Frame(kDt);
    // The dot is not placed before a first gesture. This one is just above the rest threshold and
    // turns the aim by 0.0016, too little to miss anything in front.
    Gesture(0.002f, 0);

    EXPECT_TRUE(laser->isDotInCat);
    body->SetActive(false);
    leg->SetActive(true);
    engine.Frame(kDt);
    EXPECT_TRUE(laser->isDotInCat) << "a leg keeps the last answer";
    // The front of the leg is at 4 - 0.1 = 3.9, so the ray did hit it and moved the dot; just the
    // cat answer was left alone.
    EXPECT_NEAR(Dot().z, 3.9f, 1e-3f);
    leg->SetActive(false);
    engine.Frame(kDt);
    EXPECT_FALSE(laser->isDotInCat) << "the floor's root is the untagged environment";
    // The leg is hit once more, now after a false answer, to show that it keeps either value and
    // does not simply count as the cat.
    leg->SetActive(true);
    engine.Frame(kDt);
    EXPECT_FALSE(laser->isDotInCat);
}

TEST_F(CameraManageTest, DotAndInvisibleWallLayersNeverStopTheLaser) {
    for (const char* layer : {"Dot", "SP2Wall"}) {
        GameObject* glass = GameObject::Create(layer);
        glass->layer = LayerMask::NameToLayer(layer);
        // The two boxes stand at different depths, so a failure tells which layer stopped the ray:
        // the dot would be at 3.95 or at 5.95 instead of on the wall.
        glass->transform()->SetPosition({0, 0, layer[0] == 'D' ? 4.0f : 6.0f});
        glass->AddComponent<BoxCollider>()->SetSize({5, 5, 0.1f});
    }
    engine.Frame(kDt);
    Gesture(0.002f, 0);
    EXPECT_NEAR(Dot().z, 9.95f, 1e-3f);
}

TEST_F(CameraManageTest, CameraSwitchingWrapsBothWays) {
    engine.Frame(kDt);
    EXPECT_EQ(laser->currentCam.get(), laser->cameras[0].get());
    laser->ChangeTargetBefore();
    EXPECT_EQ(laser->cameraIndex(), 2);
    laser->ChangeTargetNext();
    EXPECT_EQ(laser->cameraIndex(), 0);
    laser->ChangeTargetNext();
    laser->ChangeTargetNext();
    EXPECT_EQ(laser->cameraIndex(), 2);
    EXPECT_EQ(laser->currentCam.get(), laser->cameras[2].get());
    // No frame runs between the switch and these checks, so the switch itself has to move the
    // rendering camera.
    Transform* view = laser->cam->transform();
    EXPECT_EQ(view->position(), laser->cameras[2]->transform()->position());
    EXPECT_LT(Quaternion::Angle(view->rotation(), laser->cameras[2]->transform()->rotation()), 0.01f);
    laser->ChangeTargetNext();
    EXPECT_EQ(laser->cameraIndex(), 0);
}

TEST_F(CameraManageTest, WithOneCameraPositionSwitchingStaysOnIt) {
    // With one entry, a step in either direction has to wrap back to index 0.
    laser->cameras.resize(1);
    engine.Frame(kDt);
    laser->ChangeTargetNext();
    EXPECT_EQ(laser->cameraIndex(), 0);
    laser->ChangeTargetBefore();
    EXPECT_EQ(laser->cameraIndex(), 0);
}

TEST_F(CameraManageTest, SwitchPutsTheDotTenAheadAtItsOwnHeight) {
    engine.Frame(kDt);
    dot->transform()->SetPosition({3, 0.7f, 3});
    laser->joystick = nullptr; // no aiming step overrides it
    laser->ChangeTargetNext();
    const Transform* position = laser->cameras[1]->transform();
    const Vector3 f = position->forward();
    // Position 1 is at z = -0.5 and turned by 120 degrees, so the expected z is -0.5 + 10 *
    // cos(120) = -5.5. Its height is 0, which the dot must not take over.
    EXPECT_NEAR(Dot().x, position->position().x + 10 * f.x, 1e-4f);
    EXPECT_NEAR(Dot().y, 0.7f, 1e-6f);
    EXPECT_NEAR(Dot().z, position->position().z + 10 * f.z, 1e-4f);
}

TEST_F(CameraManageTest, BeforeTheFirstGestureTheDotStaysWhereTheSceneHasIt) {
    dot->transform()->SetPosition({1, 0.5f, 4});
    engine.Frame(kDt);
    engine.Frame(kDt);
    EXPECT_EQ(Dot(), Vector3(1, 0.5f, 4));
}

TEST_F(CameraManageTest, NoCameraPositionsIsReportedAndNothingFails) {
    laser->cameras.clear();
    // The capture starts before the first frame, so an error logged in that frame is caught too.
    LogCapture log;
    engine.Frame(kDt);
    laser->ChangeTargetNext();
    laser->ChangeTargetBefore();
    Gesture(1, 0);
    EXPECT_TRUE(HasLine(log, "no camera positions", LogLevel::Error));
}

// --- the laser button and its sounds

class LaserSoundTest : public CameraManageTest {
protected:
    // The base scene is finished first, and its own construction scope has closed before this one
    // opens.
    void SetUp() override {
        CameraManageTest::SetUp();
        ConstructionScope scope;
        GameObject* go = GameObject::Create("SoundEffects");
        player = go->AddComponent<SoundEffectManager>();
        player->audioSource = go->AddComponent<AudioSource>();
        for (int i = 0; i < 12; ++i) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = Str("effect", i);
            clip->samples.assign(44100, 0.1f);
            player->soundEffectsList.push_back(clip);
        }
        go->AddComponent<Audio::SoundEffectInterface>();
    }
    // Returns the playing clip's name, or an empty string in silence. "effect3" therefore means
    // entry 3 of the list.
    std::string Sounding() const {
        AudioSource* source = player->audioSource.get();
        return source->isPlaying() ? source->clip()->name : "";
    }
    SoundEffectManager* player = nullptr;
};

TEST_F(LaserSoundTest, LaserButtonHidesAndShowsDotAndStickWithTheirSounds) {
    engine.Frame(kDt);
    ASSERT_TRUE(laser->GetDot());
    laser->SetDot(!laser->GetDot());
    EXPECT_FALSE(laser->GetDot());
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    EXPECT_EQ(Sounding(), "effect3");
    laser->SetDot(!laser->GetDot());
    EXPECT_TRUE(laser->GetDot());
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    EXPECT_EQ(Sounding(), "effect2");
}

TEST_F(LaserSoundTest, SwitchedOnTheAimRestartsAheadButTheOffsetsAreKept) {
    engine.Frame(kDt);
    Gesture(1, 0);
    ASSERT_NEAR(Dot().x, 7.96f, 1e-3f);
    laser->SetDot(false);
    laser->SetDot(true);
    engine.Frame(kDt);
    // Back on, the ray points straight ahead although an offset of 0.8 is still stored. The next
    // gesture builds on that stored value.
    EXPECT_NEAR(Dot().x, 0.0f, 1e-3f);
    Gesture(-0.5f, 0);
    EXPECT_NEAR(Dot().x, 3.98f, 1e-3f); // 0.8 kept, minus 0.4
}

TEST_F(LaserSoundTest, CameraSwitchPlaysTheSwitchSoundAndKeepsTheLaserAsItWas) {
    // With the laser on or off, both ways: the player hears the switch, never
    // "laser off" or "laser on".
    engine.Frame(kDt);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "laser on" : "laser off");
        // SetDot plays a sound of its own, so it is called just when the state has to change. In
        // the second round the switch sound must then replace "effect3".
        if (laser->GetDot() != on) laser->SetDot(on);
        laser->ChangeTargetNext();
        EXPECT_EQ(Sounding(), "effect1");
        laser->ChangeTargetBefore();
        EXPECT_EQ(Sounding(), "effect1");
        EXPECT_EQ(laser->GetDot(), on);
        EXPECT_EQ(stick->gameObject()->activeSelf(), on);
    }
}

TEST_F(LaserSoundTest, HiddenDotIsStillPlacedEveryFrame) {
    engine.Frame(kDt);
    Gesture(0.002f, 0);
    laser->SetDot(false); // the stick goes with the dot, but the aiming step still runs
    // Moves the dot off the ray, so the check passes only if the next frame places it again.
    dot->transform()->SetPosition({5, 5, 5});
    engine.Frame(kDt);
    EXPECT_NEAR(Dot().z, 9.95f, 1e-3f);
}

} // namespace
