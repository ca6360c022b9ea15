#include "tests/physics/PhysicsFixture.h"
#include <cmath>

using namespace physics_test;

namespace {
using Calls = std::vector<std::string>;

class CharacterControllerTest : public PhysicsTest {
protected:
    // A floor with its top at y = 0, a low step (0.2), a high ledge (0.5) and a wall.
    void SetUp() override {
        Box("floor", {{0, -0.05f, 0}}, {40, 0.1f, 40});
        Box("step", {{1.5f, 0.1f, 0}}, {1, 0.2f, 2});
        Box("ledge", {{1.5f, 0.25f, 5}}, {1, 0.5f, 2});
        Box("wall", {{-3, 1, 0}}, {0.2f, 2, 40});
        cc = MakeController("cat", {0, kSkin, 0});
    }
    static constexpr float kSkin = 0.02f;
    CharacterController* MakeController(const std::string& name, const Vector3& feet) {
        GameObject* go = Place(name, {feet});
        auto* c = go->AddComponent<CharacterController>();
        c->SetRadius(0.3f);
        c->SetHeight(1.2f);
        c->SetCenter({0, 0.6f, 0});
        c->skinWidth = kSkin;
        c->stepOffset = 0.3f;
        return c;
    }
    // Walks with a little gravity every frame, as a character driver does.
    CollisionFlags Walk(const Vector3& perFrame, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            flags = cc->Move(perFrame + Vector3(0, -0.05f, 0));
        }
        return flags;
    }
    Vector3 Feet() const { return cc->transform()->position(); }
    CharacterController* cc = nullptr;
};
} // namespace

TEST_F(CharacterControllerTest, StandsOnTheFloorAndReportsGround) {
    Frames(1);
    EXPECT_EQ(cc->Move({0, -0.1f, 0}), CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet().y, kSkin, 1e-3f);
    // A move too short to count moves nothing and reports nothing.
    EXPECT_EQ(cc->Move({0, -0.0005f, 0}), CollisionFlags::None);
    EXPECT_FALSE(cc->isGrounded());
    // Lifted into the air it is not grounded, and falls back down to the floor.
    cc->transform()->SetPosition({0, 1, 0});
    EXPECT_EQ(cc->Move({0, -0.3f, 0}), CollisionFlags::None);
    EXPECT_NEAR(Feet().y, 0.7f, 1e-5f);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_EQ(cc->Move({0, -5, 0}), CollisionFlags::Below);
    EXPECT_NEAR(Feet().y, kSkin, 1e-3f);
    EXPECT_NEAR(cc->velocity().y, (kSkin - 0.7f) / Time::deltaTime, 0.1f);
}

TEST_F(CharacterControllerTest, ALevelWalkIsGroundedUntilItLeavesAnEdge) {
    // Root motion moves the cat level; its gravity step relies on isGrounded.
    Frames(1);
    EXPECT_EQ(cc->Move({0.05f, 0, 0}), CollisionFlags::Below);
    EXPECT_NEAR(Feet().y, kSkin, 1e-4f);
    // Along the top of the step and off its far side.
    cc->transform()->SetPosition({1.5f, 0.2f + kSkin, 0});
    EXPECT_EQ(cc->Move({0.3f, 0, 0}), CollisionFlags::Below);
    EXPECT_EQ(cc->Move({0.5f, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(Feet().y, 0.2f + kSkin, 1e-4f) << "a level walk must not snap down";
}

TEST_F(CharacterControllerTest, WalksUpALowStepButNotAHighLedge) {
    CollisionFlags flags = Walk({0.03f, 0, 0}, 100); // 3 m towards +x, over the step and off it
    EXPECT_GT(Feet().x, 2.0f) << "stopped at the step";
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Below));
    // Off the far side it is back on the floor.
    EXPECT_NEAR(Feet().y, kSkin, 2e-3f);

    cc->transform()->SetPosition({0.5f, kSkin, 0.5f});
    Walk({0.02f, 0, 0}, 50); // onto the step's middle
    EXPECT_NEAR(Feet().y, 0.2f + kSkin, 2e-3f);
    EXPECT_TRUE(cc->isGrounded());

    cc->transform()->SetPosition({0, kSkin, 5});
    flags = Walk({0.03f, 0, 0}, 60);
    EXPECT_NEAR(Feet().x, 1.0f - 0.3f - kSkin, 2e-3f);
    EXPECT_NEAR(Feet().y, kSkin, 2e-3f);
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    CollisionFlags flags = Walk({-0.05f, 0, 0}, 80);
    const float stop = -3 + 0.1f + 0.3f + kSkin;
    EXPECT_NEAR(Feet().x, stop, 2e-3f);
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Below));
    // Pressing diagonally into the wall keeps the part along it.
    Vector3 before = Feet();
    Walk(Vector3(-0.04f, 0, 0.04f), 50);
    EXPECT_NEAR(Feet().x, stop, 2e-3f);
    EXPECT_NEAR(Feet().z - before.z, 2.0f, 0.01f);
    EXPECT_NEAR(cc->velocity().z, 0.04f / Time::deltaTime, 0.05f);
}

TEST_F(CharacterControllerTest, SlopesUpToTheLimitAreWalked) {
    struct Case {
        const char* name;
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{"gentle ramp", 25.0f, true}, {"steep ramp", 60.0f, false}};
    float z = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 6;
        // A long thin slab tilted about z, rising towards +x from x = 1.
        float half = 2.0f;
        float rad = c.degrees * Mathf::Deg2Rad;
        Box(c.name, {{1 + half * std::cos(rad), half * std::sin(rad) - 0.05f, z}, {0, 0, c.degrees}},
            {2 * half, 0.1f, 2});
        cc->transform()->SetPosition({0, kSkin, z});
        Walk({0.02f, 0, 0}, 150);
        if (c.climbs) {
            EXPECT_GT(Feet().y, 0.8f);
        } else {
            EXPECT_LT(Feet().y, 0.35f) << "a 60 degree slope was climbed";
            EXPECT_LT(Feet().x, 1.2f);
        }
    }
}

TEST_F(CharacterControllerTest, TellsItsBehavioursWhatItTouchedAndPushesBodies) {
    Listen(cc->gameObject());
    Walk({-0.05f, 0, 0}, 70);
    Calls got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "cat:ControllerHit:wall"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "cat:ControllerHit:floor"), got.end());

    // A crate in the way is shoved ahead.
    cc->transform()->SetPosition({5, kSkin, -5});
    BoxCollider* crate = Box("crate", {{6, 0.2f, -5}}, {0.4f, 0.4f, 0.4f});
    crate->gameObject()->AddComponent<Rigidbody>();
    Steps(20);
    float start = crate->transform()->position().x;
    Walk({0.03f, 0, 0}, 60);
    EXPECT_GT(crate->transform()->position().x, start + 0.3f);
    EXPECT_GT(Feet().x, 5.8f);
}

TEST_F(CharacterControllerTest, IsAColliderToRaysAndBodiesButNotToItsOwnLimbs) {
    // The laser sees the cat's capsule; a ray from inside it sees the floor.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.point.y, 1.2f + kSkin, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0.6f, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name, "floor");
    // The capsule stays upright whatever its object's turn; only its centre turns.
    cc->transform()->SetEulerAngles({0, 0, 90});
    ASSERT_TRUE(Physics::Raycast({-0.6f, 3, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.point.y, 0.6f + kSkin, 1e-4f);
    cc->transform()->SetEulerAngles({0, 0, 0});

    // A leg collider under the cat's object does not trip the mover.
    Box("leg", {{0.35f, 0.1f, 0}}, {0.1f, 0.2f, 0.1f}, cc->transform());
    Walk({0.03f, 0, 0}, 10);
    EXPECT_NEAR(Feet().x, 0.3f, 1e-3f);

    // A ball dropped on the cat lands on its head.
    SphereCollider* ball = Sphere("ball", {{Feet().x, 3, 0}}, 0.1f);
    Rigidbody* body = ball->gameObject()->AddComponent<Rigidbody>();
    for (int i = 0; i < 150 && !body->IsSleeping(); ++i)
        Steps(1);
    EXPECT_NEAR(ball->transform()->position().y, 1.2f + kSkin + 0.1f, 0.01f);
}

TEST_F(CharacterControllerTest, ADisabledMoverDoesNotMove) {
    cc->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(), Vector3(0, kSkin, 0));
    cc->SetEnabled(true);
    EXPECT_EQ(cc->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(), Vector3(0, kSkin, 0));
}
