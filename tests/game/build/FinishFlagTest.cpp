// The finish flag of a self-made level, played: the laser aimed anywhere round
// its thin pole puts the dot on the floor, the flag's mat, the pole or the cloth,
// never in the air of an invisible column; and a cat walking onto the mat reaches
// the finish.
#include "content/Content.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "game/Build/BuildToPlay.h"
#include "game/Build/InputLevel.h"
#include "game/Build/LevelImporter.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/Puzzle/PuzzleCat.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/build/LevelTexts.h"
#include "tests/game/shell/SaveFolder.h"
#include "tests/support/LaserStick.h"
#include <array>
#include <cmath>

namespace {
constexpr int kFinishIndex = 12; // the flag's place in the builder's palette
constexpr std::array<float, 3> kFlagAt{0.6f, 0.0f, 0.4f};
constexpr float kMatTop = 0.04f; // how high the flag's mat lets the dot lie above the floor
constexpr float kMargin = 0.015f;

// What of the flag is drawn above its mat, in its own frame (yaw 0).
struct Drawn {
    Vector3 centre, size;
};
constexpr Drawn kPole{{0, 0.5f, 0}, {0.03f, 1.0f, 0.03f}};
constexpr Drawn kCloth{{0.18f, 0.85f, 0}, {0.34f, 0.22f, 0.01f}};

bool Within(const Drawn& part, const Vector3& local) {
    const Vector3 d = local - part.centre;
    return std::fabs(d.x) <= part.size.x * 0.5f + kMargin && std::fabs(d.y) <= part.size.y * 0.5f + kMargin &&
           std::fabs(d.z) <= part.size.z * 0.5f + kMargin;
}

class FinishFlagTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        RegisterContent();
        InputLevel::inputString = LevelText("终点", {Record(kFinishIndex, kFlagAt)});
        ASSERT_TRUE(engine.LoadSceneNow("buildTemplate"));
        // The cat stands where the test puts it: its brain never starts a walk.
        brain = FindObjectOfType<Cat::CatController>();
        ASSERT_NE(brain, nullptr);
        brain->SetEnabled(false);
        Frames(2);
        auto* importer = FindObjectOfType<LevelImporter>();
        ASSERT_TRUE(importer && importer->finish);
        flag = importer->finish.get();
        // The laser's stick comes with the controls of the level run.
        FindObjectOfType<BuildToPlay>()->ToPlay();
        Frames(2);
        laser = player::CameraManage::Instance.get();
        ASSERT_TRUE(laser && laser->joystick && laser->cam);
    }
    void TearDown() override {
        InputLevel::inputString.reset();
        SaveFolderTest::TearDown();
    }
    Vector3 At() const { return flag->transform()->position(); }

    Cat::CatController* brain = nullptr;
    GameObject* flag = nullptr;
    player::CameraManage* laser = nullptr;
};

TEST_F(FinishFlagTest, TheDotLiesOnTheFloorTheMatThePoleOrTheClothRoundTheFlag) {
    brain->transform()->SetPosition({-2.0f, 0, -2.0f}); // out of every beam at the flag
    laser->SetDot(true);
    Frames(1);
    const struct {
        const char* what;
        Vector3 local;
    } targets[] = {
        {"the mat before the pole", {0, 0, -0.18f}},
        {"the mat behind the pole", {0.1f, 0, 0.2f}},
        {"the mat left of the pole", {-0.2f, 0, 0}},
        {"the mat's far corner", {0.22f, 0, 0.22f}},
        {"the pole", {0, 0.4f, -0.015f}},
        {"the cloth", {0.25f, 0.85f, -0.005f}},
        {"the floor beyond the mat", {0.1f, 0, 0.4f}},
    };
    const uint32_t laserMask = ~LayerMask::GetMask({"Dot", "SP2Wall"});
    for (const auto& target : targets) {
        const Vector3 point = At() + target.local;
        int reached = 0;
        for (size_t i = 0; i < laser->cameras.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "camera " << i << ", aimed at " << target.what);
            LaserStick::ToCamera(*laser, i);
            Vector3 dot;
            if (!LaserStick::Aim(*laser, point, dot)) continue;
            ++reached;
            const Vector3 eye = laser->cam->transform()->position();
            const Vector3 beam = (point - eye).normalized();
            ASSERT_LT(Vector3::Cross(dot - eye, beam).magnitude(), 0.01f) << "the stick aimed the beam";
            const Vector3 local = dot - At();
            if (Within(kPole, local) || Within(kCloth, local)) continue; // on what is drawn
            // Otherwise the dot lies on the first thing with a body (the floor, the
            // room), at most the mat's thickness above it.
            RaycastHit solid;
            ASSERT_TRUE(
                Physics::Raycast(eye, beam, solid, 100.0f, laserMask, QueryTriggerInteraction::Ignore));
            EXPECT_LE(dot.y - solid.point.y, kMatTop + kMargin)
                << "the dot at " << dot << " hangs above " << solid.point;
            EXPECT_LE(Vector3::Distance(dot, eye), Vector3::Distance(solid.point, eye) + kMargin);
        }
        EXPECT_GT(reached, 0) << "no camera aims at " << target.what;
    }
}

TEST_F(FinishFlagTest, TheCatReachesTheFinishByWalkingOntoTheMat) {
    // The rule of the puzzle levels, on this cat: without a level record the
    // finish the cat reaches vanishes.
    brain->gameObject()->AddComponent<PuzzleCat>();
    Transform* body = brain->transform();
    body->SetPosition(At() + Vector3(-0.9f, 0, -0.2f));
    Frames(5);
    ASSERT_TRUE(flag->activeSelf()) << "the cat is not yet at the flag";
    body->SetPosition(At() + Vector3(-0.2f, 0, -0.2f)); // on the mat's corner, off the pole
    Frames(5);
    EXPECT_FALSE(flag->activeSelf());
}
} // namespace
