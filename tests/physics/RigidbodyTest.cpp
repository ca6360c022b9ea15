/*
 * Runs small scenes through the physics world and checks where bodies end up, when they sleep and
 * wake, and which collision callbacks they cause. The fixture puts a fixed floor and table in
 * place before each test; a test then adds shapes and turns some into moving bodies by giving
 * their objects a Rigidbody. Velocities, forces and moves written to a body show their effect once
 * the world has advanced by steps or frames. The cases of a table share one world, so a case
 * either destroys its object at the end or keeps to a place of its own.
 */
#include "tests/physics/PhysicsFixture.h"
#include <cmath>

using namespace physics_test;

namespace {
using Calls = std::vector<std::string>;

class RigidbodyTest : public PhysicsTest {
protected:
    // A floor whose top is at y = 0, and a table top at 0.9 (as in the sandbox room).
    void SetUp() override {
        floor = Box("floor", {{0, -0.05f, 0}}, {20, 0.1f, 20});
        table = Box("table", {{0, 0.875f, 0}}, {1.2f, 0.05f, 0.7f});
    }
    // A collider without a Rigidbody is static, so this call is what sets a shape moving. The
    // inner "template" is needed because the type of collider depends on T.
    template <typename T> Rigidbody* Dynamic(T* collider) {
        return collider->gameObject()->template AddComponent<Rigidbody>();
    }
    // Runs until the body sleeps (or the time is up); the seconds it took.
    float UntilAsleep(Rigidbody* body, float seconds) {
        float t = 0.0f;
        // Sleep is tested before each step, so a body already asleep returns 0 and is not stepped.
        // A result below the limit means the body slept in time; running out of time gives the
        // limit or slightly more, which is why callers compare with EXPECT_LT.
        while (t < seconds && !body->IsSleeping()) {
            Steps(1);
            t += Time::fixedDeltaTime;
        }
        return t;
    }
    BoxCollider* floor = nullptr;
    BoxCollider* table = nullptr;
};
} // namespace

TEST_F(RigidbodyTest, ABallDroppedOnTheTableComesToRestOnIt) {
    struct Case {
        const char* name;
        float height;
        float radius;
    };
    // From 30 m a small ball moves 12 cm a step against a table 5 cm thick.
    const Case cases[] = {{"gentle drop", 2.0f, 0.1f}, {"fast small ball", 30.0f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SphereCollider* ball = Sphere(c.name, {{0.2f, c.height, 0.1f}}, c.radius);
        Rigidbody* body = Dynamic(ball);
        EXPECT_LT(UntilAsleep(body, 8.0f), 8.0f);
        Vector3 p = ball->transform()->position();
        // The centre rests one radius above the table top: 0.9 + 0.1 = 1.0 for the gentle drop and
        // 0.95 for the small ball. A ball that went through the table would end near its radius
        // above the floor instead.
        EXPECT_NEAR(p.y, 0.9f + c.radius, 0.005f);
        EXPECT_NEAR(p.x, 0.2f, 0.01f);
        EXPECT_NEAR(p.z, 0.1f, 0.01f);
        EXPECT_EQ(body->velocity, Vector3::zero());
        // Asleep it stays put.
        Steps(50);
        EXPECT_EQ(ball->transform()->position(), p);
        // Both cases drop at the same x and z, so the first ball must be gone before the second
        // falls.
        DestroyImmediate(ball->gameObject());
    }
}

TEST_F(RigidbodyTest, BoxesSettleFlatAndStacksStand) {
    // Dropped tilted, a box tumbles onto a face and rests there.
    BoxCollider* tilted = Box("tilted", {{3, 1, 0}, {10, 20, 15}}, {0.4f, 0.4f, 0.4f});
    Rigidbody* tiltedBody = Dynamic(tilted);
    std::vector<Rigidbody*> stack;
    // The centres start 0.4 apart, the height of a box, so the faces just touch. Each box sits
    // 0.01 further along x than the one below, so the top one starts at x = -2.97, y = 1.4.
    for (int k = 0; k < 4; ++k)
        stack.push_back(Dynamic(
            Box("stack" + std::to_string(k), {{-3 + 0.01f * k, 0.2f + 0.4f * k, 0}}, {0.4f, 0.4f, 0.4f})));
    EXPECT_LT(UntilAsleep(tiltedBody, 6.0f), 6.0f);
    EXPECT_LT(UntilAsleep(stack.back(), 6.0f), 6.0f);
    EXPECT_NEAR(tilted->transform()->position().y, 0.2f, 0.005f);
    Vector3 up = tilted->transform()->up();
    // Whichever way up points along a world axis, its largest component is 1 in size. The limit of
    // 0.9999 allows a tilt of about 0.8 degrees.
    float flat = std::max(std::fabs(up.x), std::max(std::fabs(up.y), std::fabs(up.z)));
    EXPECT_GT(flat, 0.9999f) << "not resting on a face: up " << up;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Vector3 p = stack[static_cast<size_t>(k)]->position();
        EXPECT_NEAR(p.y, 0.2f + 0.4f * k, 0.01f);
        EXPECT_NEAR(p.x, -3 + 0.01f * k, 0.01f);
        // Only the top box was waited for, so this also shows that the boxes below it did not stay
        // awake.
        EXPECT_TRUE(stack[static_cast<size_t>(k)]->IsSleeping()) << "a stack sleeps as one";
    }
}

TEST_F(RigidbodyTest, WallsStopBodiesAndFrictionOrItsAbsenceDecidesTheSlide) {
    // The wall's near face is at x = 1.95, so a box of half width 0.2 touches it with its centre
    // at 1.75. It is 20 long in z, enough to cross the lanes z = 3, 0 and -3 where the boxes slide
    // without meeting each other.
    Box("wall", {{2, 1, 0}}, {0.1f, 2, 20});
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 velocity;
        float friction;
        float expectedX; // where it ends along x
        float tolerance;
    };
    const Case cases[] = {
        // v^2 / (2 mu g) = 4 / (2 * 0.6 * 9.81)
        {"grippy floor stops a slide", {-4, 0.2f, 3}, {2, 0, 0}, 0.6f, -4 + 0.34f, 0.05f},
        {"fast box meets the wall", {0, 0.2f, 0}, {12, 0, 0}, 0.6f, 1.95f - 0.2f, 0.01f},
        {"slippery box slides on to the wall", {-4, 0.2f, -3}, {2, 0, 0}, 0.0f, 1.95f - 0.2f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = Box(c.name, {c.start}, {0.4f, 0.4f, 0.4f});
        box->material.dynamicFriction = c.friction;
        // With Minimum the lower friction of the two surfaces counts, so a box with 0 slides
        // freely whatever the floor's own value is.
        box->material.frictionCombine = PhysicMaterialCombine::Minimum;
        Rigidbody* body = Dynamic(box);
        Steps(3);
        body->velocity = c.velocity;
        // Starts below every position, since a box that begins at x = -4 would never exceed a
        // start of 0.
        float furthest = -Mathf::Infinity;
        // 250 steps of 0.02 s are 5 s. The slippery box needs about 2.9 s for its 5.75 m at 2 m/s.
        for (int i = 0; i < 250; ++i) {
            Steps(1);
            furthest = std::max(furthest, box->transform()->position().x);
        }
        EXPECT_NEAR(box->transform()->position().x, c.expectedX, c.tolerance);
        // The final position alone would miss a box that sank into the wall and was pushed out
        // again, so the furthest point of the whole run is checked too.
        EXPECT_LT(furthest, 1.95f - 0.2f + 0.01f) << "went into the wall";
    }
}

TEST_F(RigidbodyTest, BouncinessReturnsTheSpeedOfImpact) {
    struct Case {
        const char* name;
        float bounciness;
        float minApex, maxApex;
    };
    // Dropped from 2 m: 1.9 m of fall; e^2 of it comes back (less at 0.3, below the bounce threshold later).
    const Case cases[] = {{"dead", 0.0f, 0.0f, 0.101f}, {"lively", 0.8f, 1.1f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Floor and ball get the same value, so taking the average, the minimum or the maximum of
        // the two gives the same bounce.
        floor->material.bounciness = c.bounciness;
        SphereCollider* ball = Sphere(c.name, {{5, 2, 0}}, 0.1f);
        ball->material.bounciness = c.bounciness;
        Dynamic(ball);
        float apex = 0.0f;
        bool rising = false;
        // 2 s is enough for the first bounce: the fall takes about 0.62 s and the lively rise
        // about 0.5 s. That rise is 0.64 * 1.9 = 1.22 m, which puts the centre near 1.32, between
        // 1.1 and 1.5.
        for (int i = 0; i < 100; ++i) {
            float before = ball->transform()->position().y;
            Steps(1);
            float y = ball->transform()->position().y;
            // Heights count only once the ball has moved up by more than 0.1 mm in a step;
            // otherwise the 2 m start would be taken for the apex. A ball that never rises leaves
            // apex at 0, which the dead case accepts.
            if (y > before + 1e-4f) rising = true;
            if (rising) apex = std::max(apex, y);
        }
        EXPECT_GE(apex, c.minApex);
        EXPECT_LE(apex, c.maxApex);
        DestroyImmediate(ball->gameObject());
    }
}

TEST_F(RigidbodyTest, AFlyingBodySteeredEveryFrameSlidesAlongAWall) {
    // The builder's body: no gravity, no tumbling, its velocity written every frame.
    Box("wall", {{0, 1, 2}}, {20, 2, 0.1f});
    CapsuleCollider* capsule = Capsule("body", {{0, 1, 0}}, 0.3f, 1.6f);
    capsule->material.dynamicFriction = 0.0f;
    capsule->material.frictionCombine = PhysicMaterialCombine::Minimum;
    Rigidbody* body = Dynamic(capsule);
    body->useGravity = false;
    body->SetFreezeRotation(true);
    for (int i = 0; i < 120; ++i) {
        // The contact takes away the part of the velocity that points into the wall, so it is
        // written again before each frame. What is left is the part along x, about 3.54 m/s.
        body->velocity = Vector3(1, 0, 1).normalized() * 5.0f;
        Frames(1);
    }
    Vector3 p = capsule->transform()->position();
    // The wall's near face is at z = 1.95 and the capsule's radius is 0.3, so its axis stops at
    // 1.65.
    EXPECT_NEAR(p.z, 1.95f - 0.3f, 0.01f);
    EXPECT_GT(p.x, 5.0f) << "barely slid";
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_EQ(capsule->transform()->rotation(), Quaternion::identity());
    // A stick at rest writes zero: it stops dead.
    body->velocity = Vector3::zero();
    Frames(1);
    Vector3 stopped = capsule->transform()->position();
    Frames(10);
    EXPECT_EQ(capsule->transform()->position(), stopped);
}

TEST_F(RigidbodyTest, BodiesAddedAndRemovedAtRunTime) {
    // A placed object is given a body: it falls onto the table; the body taken
    // away, it stays where it is as a static collider.
    BoxCollider* crate = Box("crate", {{0.3f, 1.5f, 0}}, {0.2f, 0.2f, 0.2f});
    Steps(10);
    // Compared exactly: without a body the crate is static, and steps must not move it at all.
    EXPECT_EQ(crate->transform()->position().y, 1.5f);
    Rigidbody* body = Dynamic(crate);
    EXPECT_EQ(crate->attachedRigidbody(), body);
    EXPECT_LT(UntilAsleep(body, 5.0f), 5.0f);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.005f);

    // Destroys the component only; the crate's object and collider stay in the world.
    DestroyImmediate(body);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    // With its support gone, a crate that was still simulated would fall during the next 20 steps.
    table->gameObject()->SetActive(false);
    Steps(20);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.005f);

    // Given a body again it wakes and, without the table, drops to the floor.
    Rigidbody* again = Dynamic(crate);
    EXPECT_LT(UntilAsleep(again, 5.0f), 5.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.1f, 0.005f);
    // One body, not two: the destroyed one must have left the world's count.
    EXPECT_EQ(world().bodyCount(), 1);
}

TEST_F(RigidbodyTest, SleepersWakeWhenTheirSupportGoesOrTheyAreTouched) {
    SphereCollider* ball = Sphere("ball", {{0, 1.2f, 0}}, 0.1f);
    Rigidbody* body = Dynamic(ball);
    ASSERT_LT(UntilAsleep(body, 5.0f), 5.0f);
    EXPECT_EQ(world().awakeBodyCount(), 0);

    table->SetEnabled(false);
    // The check needs a step after the table is switched off, as the wake is looked for in the
    // world's next step.
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    ASSERT_LT(UntilAsleep(body, 5.0f), 5.0f);
    EXPECT_NEAR(ball->transform()->position().y, 0.1f, 0.005f);

    // A written velocity, a force and a teleport each wake it.
    // (A ball rolls on for a long time, so each test stops it again.)
    auto stop = [&] {
        // Clearing both velocities lets the ball fall asleep again, so the next check starts from
        // a sleeper. A failed ASSERT leaves only this lambda, and the test goes on after the call.
        body->velocity = body->angularVelocity = Vector3::zero();
        ASSERT_LT(UntilAsleep(body, 2.0f), 2.0f);
    };
    body->velocity = {0, 0, 1};
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    stop();
    body->AddForce({0, 0, 30});
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    stop();
    ball->transform()->SetPosition({4, 2, 4});
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    // Being awake is not enough: the ball must also have begun to fall from its new height.
    EXPECT_LT(ball->transform()->position().y, 2.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyPushesAndIsNotPushed) {
    BoxCollider* pusher = Box("pusher", {{-2, 0.25f, 0}}, {0.5f, 0.5f, 0.5f});
    Rigidbody* kinematic = Dynamic(pusher);
    kinematic->isKinematic = true;
    BoxCollider* crate = Box("crate", {{-1, 0.2f, 0}}, {0.4f, 0.4f, 0.4f});
    Rigidbody* body = Dynamic(crate);
    UntilAsleep(body, 3.0f);
    for (int i = 0; i < 100; ++i) {
        // The target is taken from the current position, so the pusher advances 0.02 a step and
        // covers 2 m in 100 steps, from x = -2 to 0.
        kinematic->MovePosition(kinematic->position() + Vector3(0.02f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->position().y, 0.25f, 1e-5f) << "gravity moved a kinematic body";
    // The pusher's front face ends at x = 0.25. With its half width of 0.2 the crate's centre must
    // then be at 0.45 or beyond, so 0.4 leaves a small margin.
    EXPECT_GT(crate->transform()->position().x, 0.4f) << "the crate was not pushed ahead";
}

TEST_F(RigidbodyTest, CollisionsReportEnterStayAndExitToBothSides) {
    Listen(table->gameObject());
    SphereCollider* ball = Sphere("ball", {{0, 1.1f, 0}}, 0.1f);
    Listen(ball->gameObject());
    Rigidbody* body = Dynamic(ball);
    Calls seen;
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        // Consecutive repeats are folded into one entry. The ball starts 0.1 above the table and
        // lands after about 8 steps, so the first two entries are the enters, the table's before
        // the ball's.
        for (std::string& c : Take())
            if (seen.empty() || seen.back() != c) seen.push_back(c);
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "table:CollisionEnter:ball");
    EXPECT_EQ(seen[1], "ball:CollisionEnter:table");
    UntilAsleep(body, 5.0f);
    // Throws away the calls made while settling, so the next check sees only those of the sleeping
    // ball.
    Take();
    // Asleep on the table it neither stays nor leaves.
    Steps(5);
    EXPECT_TRUE(Take().empty());
    // Lifted off it leaves.
    ball->transform()->SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"table:CollisionExit:ball", "ball:CollisionExit:table"}));
}

TEST_F(RigidbodyTest, CollisionRecordsDescribeTheContactFromEachSide) {
    struct Probe : Behaviour {
        Collision last;
        int enters = 0;
        void OnCollisionEnter(const Collision& c) override {
            // Keeps a copy, so the record can be examined after the callback has returned.
            last = c;
            ++enters;
        }
    };
    auto* tableProbe = table->gameObject()->AddComponent<Probe>();
    SphereCollider* ball = Sphere("ball", {{0, 1.5f, 0}}, 0.1f);
    auto* ballProbe = ball->gameObject()->AddComponent<Probe>();
    Rigidbody* body = Dynamic(ball);
    // Stops at the first contact, so the records describe the landing. The fall of 0.5 m takes
    // about 16 steps, well within the 40 allowed.
    for (int i = 0; i < 40 && ballProbe->enters == 0; ++i)
        Steps(1);
    ASSERT_EQ(ballProbe->enters, 1);
    const Collision& fromBall = ballProbe->last;
    EXPECT_EQ(fromBall.collider, table);
    EXPECT_EQ(fromBall.gameObject, table->gameObject());
    // The table has no body, so the ball's record names a collider and an object but no rigidbody.
    EXPECT_EQ(fromBall.rigidbody, nullptr);
    ASSERT_GE(fromBall.contactCount(), 1);
    EXPECT_NEAR(fromBall.GetContact(0).normal.y, 1.0f, 1e-4f); // from the table towards the ball
    EXPECT_EQ(fromBall.GetContact(0).thisCollider, ball);
    // The value is the other side's velocity minus one's own: 0 - (-3.1) is about +3.1 for the
    // ball, and the table sees the opposite sign.
    EXPECT_GT(fromBall.relativeVelocity.y, 1.0f); // the table comes up at the falling ball
    const Collision& fromTable = tableProbe->last;
    EXPECT_EQ(fromTable.rigidbody, body);
    EXPECT_NEAR(fromTable.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_LT(fromTable.relativeVelocity.y, -1.0f);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndConstraints) {
    world().gravity = Vector3::zero();
    struct Case {
        const char* name;
        ForceMode mode;
        Vector3 push;
        float mass;
        Vector3 expectedVelocity; // after one step of 0.02 s
    };
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, as the mass drops out.
    // Impulse gives 10 / 2 = 5 whatever the step length, and VelocityChange gives the full 10.
    const Case cases[] = {
        {"force", ForceMode::Force, {10, 0, 0}, 2.0f, {0.1f, 0, 0}},
        {"acceleration", ForceMode::Acceleration, {10, 0, 0}, 2.0f, {0.2f, 0, 0}},
        {"impulse", ForceMode::Impulse, {10, 0, 0}, 2.0f, {5, 0, 0}},
        {"velocity change", ForceMode::VelocityChange, {10, 0, 0}, 2.0f, {10, 0, 0}},
    };
    float z = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // z grows by 2 with each case, so the balls of earlier cases, still drifting along x,
        // never touch the new one.
        Rigidbody* body = Dynamic(Sphere(c.name, {{0, 5, z += 2}}, 0.2f));
        body->mass = c.mass;
        body->AddForce(c.push, c.mode);
        Steps(1);
        EXPECT_NEAR((body->velocity - c.expectedVelocity).magnitude(), 0.0f, 1e-4f);
    }
    Rigidbody* frozen = Dynamic(Sphere("frozen", {{0, 5, -3}}, 0.2f));
    frozen->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    frozen->velocity = {1, 4, 0};
    frozen->AddTorque({0, 5, 0}, ForceMode::Impulse);
    Steps(5);
    EXPECT_NEAR(frozen->position().y, 5.0f, 1e-6f);
    // Only y is frozen, so x still moves: 5 steps of 0.02 s at 1 m/s make 0.1.
    EXPECT_NEAR(frozen->position().x, 0.1f, 1e-4f);
    EXPECT_EQ(frozen->rotation(), Quaternion::identity());
    // Junk input is refused rather than carried into the transform.
    frozen->AddForce({NAN, 0, 0});
    frozen->velocity = {INFINITY, 0, 0};
    Steps(1);
    // A NaN or an infinity does not go away in later sums, so a single one let into the position
    // would spoil it for good.
    EXPECT_TRUE(std::isfinite(frozen->position().x));
}

TEST_F(RigidbodyTest, ACollidersBodyFollowsItsAncestry) {
    // The owning body is remembered between moves; a change of parent must
    // still hand the collider to the body it now sits under, or to none.
    BoxCollider* carrier = Box("carrier", {{2, 0.5f, 0}});
    Rigidbody* body = Dynamic(carrier);
    BoxCollider* cargo = Box("cargo", {{4, 0.5f, 0}});
    EXPECT_EQ(cargo->attachedRigidbody(), nullptr);
    cargo->transform()->SetPosition({4, 0.6f, 0}); // a move alone changes nothing
    EXPECT_EQ(cargo->attachedRigidbody(), nullptr);
    GameObject* holder = GameObject::Create("holder");
    cargo->transform()->SetParent(holder->transform());
    // The cargo's own parent does not change here, only the parent above it, so the remembered
    // body must be dropped for the whole subtree. No step runs in this test: the answer has to be
    // right at once.
    holder->transform()->SetParent(carrier->transform()); // a grandparent joins the body
    EXPECT_EQ(cargo->attachedRigidbody(), body);
    holder->transform()->SetParent(nullptr);
    EXPECT_EQ(cargo->attachedRigidbody(), nullptr);
}
