// The laser on the feeder in the two rooms that have one, the kitchen and the
// free-play room: aimed with the stick from each of the level's cameras at the
// bowl, at the machine behind it and at the floor round it, the dot lies on what
// the player sees there, not on the invisible trigger the cat's interest uses;
// and the cat still sees the feeder it is to be interested in.
#include "content/Content.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/InterestObject.h"
#include "tests/game/levels/LevelFixture.h"
#include "tests/support/LaserStick.h"

namespace {
using namespace LevelTest;

constexpr float kBowlTop = 0.06f; // the bowl's rim above the floor
constexpr float kBowlRadius = 0.11f;
constexpr float kFoodTop = 0.075f; // the kibble heaped in it
constexpr float kMargin = 0.015f;

struct Target {
    const char* what;
    Vector3 local; // in the feeder's frame: its root is at the bowl, its +z in front
};

const Target kTargets[] = {
    {"the bowl", {0, kBowlTop, 0}},
    {"the machine's window", {0, 0.28f, -0.16f}},
    {"the floor in front of the bowl", {0, 0, 0.3f}},
    {"the floor left of the bowl", {-0.3f, 0, 0.05f}},
    {"the floor right of the bowl", {0.3f, 0, 0.05f}},
};

class FeederLaserTest : public LevelPlayTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        RegisterContent();
        Level::LevelPtr record = MakeRecord({"出粮", "吃到", "？？？"}, {}, 4);
        record->levelName = GetParam();
        MakeRun(record);
        ASSERT_TRUE(Engine::Current().LoadSceneNow(GetParam()));
        // The cat stands where the test puts it: its brain never starts a walk.
        brain = FindObjectOfType<Cat::CatController>();
        ASSERT_NE(brain, nullptr);
        brain->SetEnabled(false);
        Frames(2);
        laser = player::CameraManage::Instance.get();
        feeder = GameObject::Find("feeder");
        ASSERT_TRUE(laser && laser->joystick && laser->cam && feeder);
    }
    Vector3 World(const Vector3& local) const {
        return feeder->transform()->position() + feeder->transform()->rotation() * local;
    }
    bool Aim(const Vector3& point, Vector3& dot) { return LaserStick::Aim(*laser, point, dot); }
    void ToCamera(size_t index) { LaserStick::ToCamera(*laser, index); }

    player::CameraManage* laser = nullptr;
    GameObject* feeder = nullptr;
    Cat::CatController* brain = nullptr;
};

TEST_P(FeederLaserTest, TheDotLiesOnTheBowlTheMachineOrTheFloorFromEveryCamera) {
    GameObject* cat = brain->gameObject();
    cat->transform()->SetPosition(World({0, 0, 6.0f})); // out of every beam at the feeder
    laser->SetDot(true);
    Frames(1);
    const uint32_t laserMask = ~LayerMask::GetMask({"Dot", "SP2Wall"});
    for (const Target& target : kTargets) {
        const Vector3 point = World(target.local);
        int reached = 0, inFullView = 0;
        for (size_t i = 0; i < laser->cameras.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << GetParam() << ", camera " << i << ", aimed at " << target.what);
            ToCamera(i);
            Vector3 dot;
            if (!Aim(point, dot)) continue;
            ++reached;
            const Vector3 eye = laser->cam->transform()->position();
            const Vector3 beam = (point - eye).normalized();
            ASSERT_LT(Vector3::Cross(dot - eye, beam).magnitude(), 0.01f)
                << "the stick aimed the beam at the point";
            // Where the beam meets the first thing with a body: the floor, the
            // machine, furniture. Only the bowl (looks alone) stands above that.
            RaycastHit solid;
            ASSERT_TRUE(
                Physics::Raycast(eye, beam, solid, 100.0f, laserMask, QueryTriggerInteraction::Ignore));
            EXPECT_LE(dot.y - solid.point.y, kFoodTop + kMargin)
                << "the dot at " << dot << " hangs above " << solid.point << " ("
                << solid.collider->gameObject()->name << ")";
            EXPECT_LE(Vector3::Distance(dot, eye), Vector3::Distance(solid.point, eye) + kMargin);
            if (Vector3::Distance(solid.point, eye) < Vector3::Distance(point, eye) - kMargin) continue;
            ++inFullView;
            if (&target == &kTargets[0]) {
                // Nothing solid before the bowl: the dot lies on it.
                Vector3 across = dot - feeder->transform()->position();
                EXPECT_LE(across.y, kFoodTop + kMargin) << dot;
                across.y = 0.0f;
                EXPECT_LE(across.magnitude(), kBowlRadius + kMargin) << dot;
            }
        }
        EXPECT_GT(reached, 0) << GetParam() << ": no camera aims at " << target.what;
        EXPECT_GT(inFullView, 0) << GetParam() << ": no camera sees " << target.what;
    }
}

// The trigger round the bowl is what the cat's sight must meet.
TEST_P(FeederLaserTest, TheCatSeesTheFeederFromInFrontAndFromTheSide) {
    Cat::CatAttention* attention = brain->gameObject()->GetComponentInChildren<Cat::CatAttention>();
    ASSERT_NE(attention, nullptr);
    std::shared_ptr<Cat::InterestObject> record;
    for (const auto& r : attention->interestedObjects)
        if (r && r->objTransform.get() == feeder->transform()) record = r;
    ASSERT_TRUE(record) << "the cat takes an interest in the feeder";
    for (float side : {0.0f, 35.0f, -35.0f}) {
        SCOPED_TRACE(testing::Message() << GetParam() << ", " << side << " degrees to the side");
        const Quaternion turn = Quaternion::Euler(0, side, 0);
        const Vector3 away = feeder->transform()->rotation() * (turn * Vector3(0, 0, 1.3f));
        Transform* body = brain->transform();
        body->SetPosition(feeder->transform()->position() + away);
        body->SetRotation(Quaternion::LookRotation(Vector3(-away.x, 0, -away.z)));
        record->isHidden = true;
        Frames(45); // past a visibility pass
        EXPECT_FALSE(record->isHidden);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, FeederLaserTest, ::testing::Values("Thirsty", "SP1"));
} // namespace
