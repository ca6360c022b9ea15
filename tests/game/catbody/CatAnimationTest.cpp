/*
 * Drives the cat's animation component one frame at a time and compares what it writes to the
 * animator, the rig and the cat's transform with values worked out in the tests. A stand-alone
 * parameter sheet takes the place of a real animation graph, so a parameter changes only through
 * the component or the test itself. Tests set a posture, a steering target or the anchors of a
 * probe ray, run frames and then read the results. Rays 0 to 3 belong to the feet, 4 to the jump,
 * 5 to the climb and 6 to the drop. Several results depend on what an earlier frame saw, so the
 * order of aiming and running frames matters.
 */
#include "game/Cat/CatAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/LogLines.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PoseChanges.h"
#include <cmath>

namespace {
using Type = AnimatorControllerParameterType;
using Posture = Cat::CatAnimation::PlayerPosture;

// The expected values use this step, so it has to equal the frame length that Frames uses when
// none is given.
constexpr float kDt = 1.0f / 60.0f;
// Floats start here, so a parameter the driver did not touch is easy to tell.
constexpr float kUntouched = -7.0f;

// Declares the parameters the driver writes and does nothing with them.
class ParameterSheet : public AnimatorController {
public:
    // The names are the keys by which the component writes, so their spelling, is_waitting
    // included, must match it exactly.
    std::vector<AnimatorControllerParameter> Parameters() const override {
        std::vector<AnimatorControllerParameter> p;
        for (const char* name : {"cat_state", "vertical_speed", "turn_speed", "turn_head_weight"})
            p.push_back({name, Type::Float, kUntouched});
        for (const char* name : {"is_lost", "is_listening", "is_waitting", "now_jump", "now_jumpUp",
                                 "now_jumpUp_low", "now_jumpDown"})
            p.push_back({name, Type::Bool});
        for (const char* name : {"is_playing", "is_sit", "is_lying"})
            p.push_back({name, Type::Int});
        return p;
    }
    // Deliberately empty: with no graph running, nothing consumes or resets a parameter between
    // the component's write and the test's read.
    void Evaluate(Animator&, float, RootMotion&) override {}
};

// One frame of exponential damping with a time constant of 0.1 s. A frame covers 1 - e^(-1/6),
// about 0.1535 of the way: from -7 towards 1 that gives about -5.77.
float Damped(float from, float to) {
    return from + (to - from) * (1.0f - std::exp(-kDt / 0.1f));
}

// Fixture with a bare cat that has only an animator and the animation component. Each test adds
// the rays, rig parts and ground it needs; whatever it leaves out stays unset.
class CatAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        cat = GameObject::Create("cat");
        animator = cat->AddComponent<Animator>();
        // The controller goes in before the animation component is added, so the parameters exist
        // by the time it writes them.
        animator->SetController(std::make_unique<ParameterSheet>());
        body = cat->AddComponent<Cat::CatAnimation>();
    }
    // A clean scene for the next case of a table.
    void Fresh() {
        // The roots are collected first because destroying them changes the scene's own list.
        const std::vector<GameObject*> roots = engine.activeScene().GetRootGameObjects();
        for (GameObject* go : roots)
            DestroyImmediate(go);
        // Replaces cat, animator and body. Pointers and settings from before the call, such as the
        // layer mask or ray anchors, are gone and must be set again.
        SetUp();
    }

    // A probe ray from `from` to `to`, its anchors outside the cat so they stay put.
    void Aim(int ray, const Vector3& from, const Vector3& to) {
        // The two anchors are created on the first call for a ray and only moved afterwards, so a
        // test can swing the same ray from one object to another.
        if (!body->rayCastStart[static_cast<size_t>(ray)]) {
            body->rayCastStart[static_cast<size_t>(ray)] = GameObject::Create("start")->transform();
            body->rayCastEnd[static_cast<size_t>(ray)] = GameObject::Create("end")->transform();
        }
        body->rayCastStart[static_cast<size_t>(ray)]->SetPosition(from);
        body->rayCastEnd[static_cast<size_t>(ray)]->SetPosition(to);
    }

    // A 1 x height x 1 box with its bottom on y = 0 at x, optionally drawn.
    GameObject* Box(const std::string& name, const std::string& tag, float x, float height,
                    bool drawn = true) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition({x, height * 0.5f, 0});
        go->transform()->SetLocalScale({1, height, 1});
        go->AddComponent<BoxCollider>();
        // An undrawn box still stops rays but has no drawn bounds, a case the climb must handle
        // when it measures an obstacle.
        if (drawn) {
            go->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
            go->AddComponent<MeshRenderer>();
        }
        return go;
    }

    GameObject* cat = nullptr;
    Animator* animator = nullptr;
    Cat::CatAnimation* body = nullptr;
};

// Brings the angle from 0..360 into -180..180, so a small turn to the left reads as -10 and not as
// 350.
float Yaw(const Transform* t) {
    float y = t->eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

TEST_F(CatAnimationTest, TurnsByTheGainOfItsSpeedClassAndAlwaysWritesTheSteeringAngle) {
    struct Case {
        float speed;
        float gain; // degrees per second per radian
    };
    // The pairs sit on both sides of the class limits: standing and moving backwards give no turn,
    // 1.0 still belongs to the slow class and 1.01 to the fast one. For a target at pi / 2 one
    // frame turns 0.52 degrees in the slow class and 2.62 in the fast one.
    for (Case c : {Case{0.0f, 0.0f}, Case{-2.5f, 0.0f}, Case{0.5f, 20.0f}, Case{1.0f, 20.0f},
                   Case{1.01f, 100.0f}, Case{4.0f, 100.0f}}) {
        // Each case begins at yaw 0, or the target would no longer lie at pi / 2.
        cat->transform()->SetRotation(Quaternion::identity());
        body->SetStandState({1, 0, 0}, c.speed); // straight to the right: pi / 2
        // The damped parameter carries over from case to case, so the expected value starts from
        // whatever the last case left.
        const float before = animator->GetFloat("turn_speed");
        Frames(1);
        EXPECT_NEAR(Yaw(cat->transform()), Mathf::PI * 0.5f * c.gain * kDt, 1e-3f) << c.speed;
        EXPECT_NEAR(animator->GetFloat("turn_speed"), Damped(before, Mathf::PI * 0.5f), 1e-4f) << c.speed;
    }
}

TEST_F(CatAnimationTest, HeadTurnWeightMapsTheSteeringAngleOntoPlusMinusPointEight) {
    struct Case {
        Vector3 target;
        float mapped;
    };
    // The angle is scaled by 0.8 / pi, so pi / 2 gives 0.4. Directly behind counts as the right
    // side and gives 0.8; a hair to the left of that flips the sign. Speed 0 keeps the cat from
    // turning while it is measured.
    for (Case c : {Case{{0, 0, 1}, 0.0f}, Case{{0, 0, -1}, 0.8f}, Case{{-1e-5f, 0, -1}, -0.8f},
                   Case{{1, 0, 0}, 0.4f}}) {
        body->SetStandState(c.target, 0.0f);
        Frames(1);
        EXPECT_NEAR(body->mappedRad, c.mapped, 1e-4f) << c.target;
    }
}

// The steering direction is in the cat's own axes, whatever moved them: the
// cat itself or the object it stands on.
TEST_F(CatAnimationTest, SteeringDirectionFollowsEveryMoveOfTheCatAndWhatCarriesIt) {
    GameObject* carrier = GameObject::Create("carrier");
    Transform* self = cat->transform();
    for (const PoseChange& c : PoseChanges(self, carrier->transform())) {
        c.apply();
        body->SetStandState({1.5f, 0.2f, 2.0f}, 0.0f);
        Frames(1);
        // The same conversion done afresh after the frame. The comparison is to the bit, so a
        // direction kept from before a move would fail even where the difference is tiny.
        const Vector3 expected = self->InverseTransformVector(body->targetDrection - self->position());
        EXPECT_TRUE(SameBits(body->moveDir, expected)) << c.name << ": " << body->moveDir << " " << expected;
    }
}

TEST_F(CatAnimationTest, EachPostureWritesItsOwnParametersAndOnlyThose) {
    struct Case {
        Posture posture;
        float catState;      // expected after one frame
        float verticalSpeed; // expected after one frame
        bool listening;      // expected "is_listening" (starts true)
        bool lost;           // expected "is_lost" (starts false)
    };
    const float speed = 2.0f;
    // Jump sets cat_state to 2 at once, while the other postures that write it approach their
    // value by damping. Listen drives vertical_speed towards 1 and ignores the given speed of 2.
    // Only Stand clears is_listening.
    const Case cases[] = {
        {Posture::Sleep, kUntouched, kUntouched, true, false},
        {Posture::Waitting, Damped(kUntouched, 0.5f), kUntouched, true, false},
        {Posture::Focusing, Damped(kUntouched, 0.0f), Damped(kUntouched, speed), true, false},
        {Posture::Stand, Damped(kUntouched, 1.0f), Damped(kUntouched, speed), false, false},
        {Posture::Jump, 2.0f, Damped(kUntouched, speed), true, false},
        {Posture::JumpTo, kUntouched, kUntouched, true, false},
        {Posture::Midair, kUntouched, kUntouched, true, false},
        {Posture::Lost, kUntouched, kUntouched, true, true},
        {Posture::Play, kUntouched, Damped(kUntouched, speed), true, false},
        {Posture::Listen, Damped(kUntouched, 1.0f), Damped(kUntouched, 1.0f), true, false},
    };
    for (const Case& c : cases) {
        Fresh();
        // Raised after Fresh, which makes a new animator, so that the one posture that clears it
        // can be told from those that leave it alone.
        animator->SetBool("is_listening", true);
        body->playerPosture = c.posture;
        body->SetStandState({0, 0, 1}, speed);
        Frames(1);
        const int p = static_cast<int>(c.posture);
        EXPECT_NEAR(animator->GetFloat("cat_state"), c.catState, 1e-4f) << p;
        EXPECT_NEAR(animator->GetFloat("vertical_speed"), c.verticalSpeed, 1e-4f) << p;
        EXPECT_EQ(animator->GetBool("is_listening"), c.listening) << p;
        EXPECT_EQ(animator->GetBool("is_lost"), c.lost) << p;
        EXPECT_NE(animator->GetFloat("turn_head_weight"), kUntouched)
            << "turning runs in every posture " << p;
    }
}

TEST_F(CatAnimationTest, AttentionOffZeroesOnlyTheAimSourceAndKeepsTheOverallWeight) {
    auto* aim = cat->AddComponent<MultiAimConstraint>();
    aim->sourceObjects.push_back({GameObject::Create("point")->transform(), 0.0f});
    // An odd starting weight shows that switching attention on raises the overall weight to 1, and
    // that switching it off does not return it to 0.3.
    aim->weight = 0.3f;
    body->headConstraint = aim;
    body->isAttention = true;
    Frames(1);
    EXPECT_EQ(aim->sourceObjects.GetWeight(0), 1.0f);
    EXPECT_EQ(aim->weight, 1.0f);
    body->isAttention = false;
    Frames(1);
    EXPECT_EQ(aim->sourceObjects.GetWeight(0), 0.0f);
    EXPECT_EQ(aim->weight, 1.0f);
}

TEST_F(CatAnimationTest, SteeringDuringAClimbFrameStoresSpeedZero) {
    // While this flag is set, steering may still be called but the speed it asks for is stored as
    // 0, which keeps the cat from walking during the climb. UnIsSpAnim clears the flag, and the
    // next call stores its speed again.
    body->isSpAnim = true;
    body->SetStandState({0, 0, 1}, 4.0f);
    EXPECT_EQ(body->verticalSpeed, 0.0f);
    body->UnIsSpAnim();
    body->SetStandState({0, 0, 1}, 4.0f);
    EXPECT_EQ(body->verticalSpeed, 4.0f);
}

TEST_F(CatAnimationTest, SetAttentionHangsTheAimPointUnderTheTarget) {
    GameObject* point = GameObject::Create("attention");
    body->attentionObject = point;
    GameObject* dot = GameObject::Create("Ray");
    dot->transform()->SetPosition({1, 0.2f, 3});
    body->SetAttention(dot);
    // The aim point becomes a child at the target's own position, so it follows the target without
    // further calls, and it also dies with it.
    EXPECT_EQ(point->transform()->parent(), dot->transform());
    EXPECT_EQ(point->transform()->position(), dot->transform()->position());
}

TEST_F(CatAnimationTest, AnAimPointThatDiedWithItsTargetIsMadeAgain) {
    auto* aim = cat->AddComponent<MultiAimConstraint>();
    GameObject* point = GameObject::Create("attention");
    aim->sourceObjects.push_back({point->transform(), 0.0f});
    body->headConstraint = aim;
    body->attentionObject = point;
    GameObject* toy = GameObject::Create("toy");
    body->SetAttention(toy);
    DestroyImmediate(toy); // the aim point goes with it
    ASSERT_FALSE(body->attentionObject);
    GameObject* dot = GameObject::Create("Ray");
    dot->transform()->SetPosition({0, 0.1f, 2});
    body->SetAttention(dot);
    ASSERT_TRUE(body->attentionObject);
    EXPECT_EQ(body->attentionObject->transform()->parent(), dot->transform());
    // A new aim point alone is not enough: the constraint's source has to be pointed at it too,
    // since the old source transform was destroyed with the toy.
    EXPECT_EQ(aim->sourceObjects[0].transform.get(), body->attentionObject->transform());
}

// Front feet hold their weight over a surface that is not "block" and let go
// over nothing; hind feet do the opposite.
TEST_F(CatAnimationTest, FootRaysPlantOnBlockAndTreatOtherGroundByLeg) {
    enum class Ground { Block, Other, None };
    // Legs 0 and 1 are the front feet, 2 and 3 the hind feet. A weight of 0.5 in the table means
    // that the component left the leg as it was.
    struct Case {
        Ground ground;
        float front, hind; // weights after one frame, from 0.5
    };
    for (Case c :
         {Case{Ground::Block, 1.0f, 1.0f}, Case{Ground::Other, 0.5f, 0.0f}, Case{Ground::None, 0.0f, 0.5f}}) {
        Fresh();
        body->layerMask = LayerMask::Everything;
        GameObject* ground = Box("ground", c.ground == Ground::Block ? "block" : "Untagged", 0.0f, 0.2f);
        // The box is created in every case and only switched off for None, so its rays then find
        // nothing.
        ground->SetActive(c.ground != Ground::None);
        for (int i = 0; i < 4; ++i) {
            // The four rays stand at x = -0.15, -0.05, 0.05 and 0.15, all of them over the box,
            // which reaches from -0.5 to 0.5.
            const float x = -0.15f + 0.1f * static_cast<float>(i);
            Aim(i, {x, 1, 0}, {x, 0.5f, 0});
            auto* leg = cat->AddComponent<TwoBoneIKConstraint>();
            body->twoBoneIKConstraint[static_cast<size_t>(i)] = leg;
            GameObject* target = GameObject::Create("target");
            target->transform()->SetPosition({x, 0.7f, 0.3f});
            body->ikRig[static_cast<size_t>(i)] = target;
        }
        Frames(1); // the first frame lets go of every leg
        // The weights are set after that first frame, which would otherwise overwrite them and
        // hide the difference between kept and released.
        for (auto& leg : body->twoBoneIKConstraint)
            leg->weight = 0.5f;
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            const size_t k = static_cast<size_t>(i);
            EXPECT_EQ(body->twoBoneIKConstraint[k]->weight, i < 2 ? c.front : c.hind) << i;
            const Vector3 target = body->ikRig[k]->transform()->position();
            // On a block the target goes 0.04 above the hit: the box's top at 0.2 gives 0.24. In
            // the other cases the target keeps the height of 0.7 it was given.
            EXPECT_NEAR(target.y, c.ground == Ground::Block ? 0.24f : 0.7f, 1e-5f) << i;
            EXPECT_NEAR(target.z, 0.3f, 1e-6f) << "x and z are kept";
        }
    }
}

// The probe rays are worked out again whenever an anchor moved, or was replaced:
// every kind of move, and the foot target lands where a fresh ray says.
TEST_F(CatAnimationTest, ProbeRaysFollowEveryMoveOfTheirAnchors) {
    Box("ground", "block", 0.0f, 0.2f)->transform()->SetLocalScale({100, 0.2f, 100});
    body->layerMask = LayerMask::Everything;
    GameObject* carrier = GameObject::Create("carrier");
    Aim(0, {0.1f, 1, 0}, {0.1f, 0.5f, 0});
    Transform* start = body->rayCastStart[0].get();
    Transform* end = body->rayCastEnd[0].get();
    end->SetParent(start); // the ray turns with its start
    GameObject* target = GameObject::Create("target");
    body->ikRig[0] = target;
    // The list is applied in order and each change builds on the pose the last one left, so the
    // two anchor swaps come at the end.
    std::vector<PoseChange> changes = PoseChanges(start, carrier->transform());
    changes.push_back({"the end alone", [&] { end->SetLocalPosition({0.2f, -0.5f, 0.1f}); }});
    // Anchors under one parent that moved last share their change stamp; a step
    // under one start's ray and not the other's tells the two rays apart.
    Box("step", "block", 25.0f, 0.5f)->transform()->SetLocalScale({50, 0.5f, 100});
    GameObject* pair = GameObject::Create("pair");
    Transform* a = GameObject::Create("a", pair->transform())->transform();
    Transform* b = GameObject::Create("b", pair->transform())->transform();
    Transform* e = GameObject::Create("e", pair->transform())->transform();
    // From a the ray runs down to e on the left of x = 0 and meets the ground at 0.2, so the
    // target goes to 0.24. From b it meets the step, which covers x from 0 to 50, at 0.5 and the
    // target goes to 0.54. A ray kept from a would therefore be noticed.
    a->SetLocalPosition({-0.4f, 0.3f, 0.3f});
    b->SetLocalPosition({0.5f, 0.2f, -0.2f});
    e->SetLocalPosition({-0.1f, -0.6f, 0});
    pair->transform()->SetPosition({0, 0.6f, 0});
    changes.push_back({"other anchors", [&] {
                           body->rayCastStart[0] = a;
                           body->rayCastEnd[0] = e;
                       }});
    changes.push_back({"the start's twin", [&] { body->rayCastStart[0] = b; }});
    for (const PoseChange& c : changes) {
        c.apply();
        const Vector3 from = body->rayCastStart[0]->position();
        const Vector3 span = body->rayCastEnd[0]->position() - from;
        RaycastHit fresh;
        // The reference ray is cast before the frame with the anchors as they are now. When it
        // misses, the target is expected to keep its height.
        const bool hits =
            Physics::Raycast(from, span / span.magnitude(), fresh, Mathf::Infinity, LayerMask::Everything);
        const float before = target->transform()->position().y;
        Frames(1);
        EXPECT_TRUE(SameBits(target->transform()->position().y, hits ? fresh.point.y + 0.04f : before))
            << c.name;
    }
}

// A foot target the ray puts on the same spot frame after frame is written
// again only when that could give another local position: after every kind of
// move of it or above it (also moves that leave the written point as it was,
// as a lift the ray then undoes), and when the ground moves, it sits where a
// fresh write puts it, to the bit. A target that is more than a bare point is
// always written.
TEST_F(CatAnimationTest, AFootTargetOnTheSameSpotFollowsEveryOtherChange) {
    GameObject* ground = Box("ground", "block", 0.0f, 0.2f);
    ground->transform()->SetLocalScale({100, 0.2f, 100});
    body->layerMask = LayerMask::Everything;
    Aim(0, {0.1f, 1, 0.05f}, {0.1f, 0.5f, 0.05f});
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* target = GameObject::Create("target");
    target->transform()->SetPosition({0.1f, 0.3f, 0.05f});
    body->ikRig[0] = target;
    Transform* t = target->transform();
    std::vector<PoseChange> changes = PoseChanges(t, carrier->transform());
    // Placed right after the first change, this makes a round in which nothing at all has moved,
    // the plainest case in which a write may be left out.
    changes.insert(changes.begin() + 1, {"nothing again", [] {}});
    changes.push_back({"hung on the carrier again", [&] { t->SetParent(carrier->transform()); }});
    changes.push_back({"the carrier rises (the written point stays)", [&] {
                           carrier->transform()->SetPosition(carrier->transform()->position() +
                                                             Vector3(0, 0.25f, 0));
                       }});
    changes.push_back({"lifted on its own (the written point stays)",
                       [&] { t->SetLocalPosition(t->localPosition() + Vector3(0, 0.125f, 0)); }});
    changes.push_back({"the ground rises", [&] { ground->transform()->SetPosition({0, 0.15f, 0}); }});
    changes.push_back({"a child hung below it", [&] { GameObject::Create("toe", t); }});
    changes.push_back({"the ground sinks", [&] { ground->transform()->SetPosition({0, 0.05f, 0}); }});
    for (const PoseChange& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // The first frame meets the change itself; the next two find the target already on its
        // spot, where a skipped write must still leave the right local position. The physics sync
        // lets the reference ray see ground that was moved a moment ago.
        for (int frame = 0; frame < 3; ++frame) {
            // What a write of the ray's point gives, worked out before the frame.
            Physics::SyncTransforms();
            RaycastHit fresh;
            ASSERT_TRUE(Physics::Raycast({0.1f, 1, 0.05f}, Vector3::down(), fresh, Mathf::Infinity,
                                         LayerMask::Everything));
            Vector3 at = t->position();
            // Only the height comes from the ray; x and z stay with the target. The world point is
            // then turned into the parent's space, because a parent that moved needs another local
            // position for the same world point.
            at.y = fresh.point.y + 0.04f;
            const Vector3 expected = t->parent() ? t->parent()->InverseTransformPoint(at) : at;
            Frames(1);
            EXPECT_TRUE(SameBits(t->localPosition(), expected)) << "frame " << frame;
        }
    }
    // A target with a collider of its own, or with one hung below it, is
    // written every frame, as before: the collider hears every write.
    GameObject* pad = GameObject::Create("pad");
    pad->transform()->SetPosition({2, 0.3f, 2}); // off the ray
    pad->AddComponent<SphereCollider>()->SetRadius(0.01f);
    GameObject* foot = GameObject::Create("foot");
    foot->transform()->SetPosition({-2, 0.3f, 2});
    GameObject::Create("toe", foot->transform())->AddComponent<SphereCollider>()->SetRadius(0.01f);
    for (GameObject* other : {pad, foot}) {
        SCOPED_TRACE(other->name);
        body->ikRig[0] = other;
        Frames(2);
        // After two frames the height no longer changes, so a new stamp in the third can only come
        // from a repeated write of the same point.
        const uint64_t stamp = other->transform()->changeStamp();
        Frames(1);
        EXPECT_NE(other->transform()->changeStamp(), stamp);
    }
}

TEST_F(CatAnimationTest, CoincidingAnchorsGiveNoRayAtAll) {
    Box("ground", "block", 0.0f, 0.2f);
    body->layerMask = LayerMask::Everything;
    // The anchors lie a millionth apart, too close to give a usable direction. The foot must then
    // act as if its ray had found nothing.
    Aim(0, {0, 1, 0}, {0, 1, 0.000001f});
    body->twoBoneIKConstraint[0] = cat->AddComponent<TwoBoneIKConstraint>();
    Frames(1);
    body->twoBoneIKConstraint[0]->weight = 0.5f;
    Frames(1);
    EXPECT_EQ(body->twoBoneIKConstraint[0]->weight, 0.0f) << "a front foot over nothing lets go";
}

// Adds a character controller and a floor whose top is at y = 0. The capsule's lower end is at
// 0.16 - 0.15 = 0.01, the same as the skin width, so a cat standing on the floor has its origin at
// about 0.
class CatGravityTest : public CatAnimationTest {
protected:
    void SetUp() override {
        CatAnimationTest::SetUp();
        mover = cat->AddComponent<CharacterController>();
        mover->SetRadius(0.12f);
        mover->SetHeight(0.3f);
        mover->SetCenter({0, 0.16f, 0});
        mover->skinWidth = 0.01f;
        Box("floor", "block", 0.0f, 0.1f)->transform()->SetPosition({0, -0.05f, 0});
    }
    CharacterController* mover = nullptr;
};

TEST_F(CatGravityTest, FallsByHalfTheSpeedGravityGivesAndStopsOnTheGround) {
    cat->transform()->SetPosition({0, 1, 0});
    Frames(1); // first frame: the mover has not moved yet, so it is not grounded either
    float expectedSpeed = body->gravity * kDt;
    float y = cat->transform()->position().y;
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_NEAR(body->fallSpeed, expectedSpeed, 1e-4f) << frame;
        const float before = y;
        Frames(1);
        y = cat->transform()->position().y;
        expectedSpeed += body->gravity * kDt;
        // The speed grows first and the move then uses the new value, halved. That is why
        // expectedSpeed is advanced before this check, while the check at the top of the loop
        // still compares the speed of the frame before.
        EXPECT_NEAR(before - y, -(expectedSpeed)*0.5f * kDt, 1e-4f) << frame;
    }
    Frames(240);
    EXPECT_NEAR(cat->transform()->position().y, 0.0f, 0.02f);
    // Gravity is negative, so this is a lower limit: a standing cat carries at most one frame's
    // worth of fall, however long it has stood.
    EXPECT_GE(body->fallSpeed, body->gravity * kDt - 1e-5f)
        << "standing resets the fall every grounded frame";
}

TEST_F(CatGravityTest, SuspendedGravityKeepsTheFallSpeedAndMovesNothing) {
    cat->transform()->SetPosition({0, 1, 0});
    Frames(5);
    body->enableGra = false;
    // Taken after five frames of falling, so the kept speed is not zero and a reset would show.
    const float speed = body->fallSpeed;
    const float y = cat->transform()->position().y;
    Frames(30);
    EXPECT_EQ(body->fallSpeed, speed);
    EXPECT_EQ(cat->transform()->position().y, y);
}

TEST_F(CatAnimationTest, JumpRayOnAMiddleObjectLiftsGravityUntilTwoSecondsAfterTheLastSighting) {
    GameObject* stool = Box("stool", "Middle", 2.0f, 0.4f);
    // The end anchor at x = 1 stops short of the stool, whose near side is at 1.5. It gives the
    // ray only its direction, not its length.
    Aim(4, {0, 0.2f, 0}, {1, 0.2f, 0});
    Frames(1);
    EXPECT_EQ(body->gravity, 1.2f);
    EXPECT_TRUE(body->canJump);
    EXPECT_TRUE(animator->GetBool("now_jump"));

    Frames(30); // half a second more of sightings, then the stool is something else
    stool->tag = "Untagged";
    Frames(1);
    EXPECT_FALSE(animator->GetBool("now_jump"));
    EXPECT_FALSE(body->canJump);
    EXPECT_EQ(body->gravity, 1.2f) << "another object does not bring gravity down";
    // This reaches frame 112, 111 frames after the first sighting. The 20 that follow make it 131
    // frames, about 2.18 s, past the end of the first sighting's two seconds but not yet of the
    // last one's.
    Frames(80); // 1.85 s after the first sighting
    EXPECT_EQ(body->gravity, 1.2f);
    Frames(20); // every sighting's copy ends two seconds after it, the first one first
    EXPECT_EQ(body->gravity, -1.0f);
    stool->SetActive(false);
    Frames(200);
    EXPECT_EQ(body->gravity, -1.0f) << "nothing brings the old gravity back";
    EXPECT_FALSE(animator->GetBool("now_jump")) << "a ray that hits nothing changes nothing";
}

TEST_F(CatGravityTest, TheUpwardPullOfAMiddleJumpLiftsTheCatToTheTopOfTheObjectAndNoHigher) {
    Box("stool", "Middle", 2.0f, 0.4f);
    Aim(4, {0, 0.2f, 0}, {1, 0.2f, 0}); // the jump ray keeps seeing the stool
    cat->transform()->SetPosition({0, 0.3f, 0});
    // Half a second of the pull at half speed lifts the cat by about 0.5 * 0.5 * 1.2 * 0.25 =
    // 0.075, so it is still below the stool's top at 0.4.
    Frames(30);
    EXPECT_EQ(body->gravity, 1.2f);
    const float halfway = cat->transform()->position().y;
    EXPECT_GT(halfway, 0.3f) << "the pull lifts the cat";
    EXPECT_LT(halfway, 0.4f);
    Frames(60); // unbounded, a second and a half of the pull would have lifted it 0.67 m
    EXPECT_NEAR(cat->transform()->position().y, 0.4f, 1e-3f) << "it stops at the stool's top";
    // The speed is cleared at the top as well; otherwise it would keep growing while the cat is
    // held there.
    EXPECT_EQ(body->fallSpeed, 0.0f);
}

TEST_F(CatAnimationTest, ClimbChoosesTheLowOrTheNormalJumpByTheObstacleHeight) {
    struct Case {
        float height;
        bool drawn;
        bool low;
    };
    // 0.8 takes the low jump, and 0.875 already the normal one. The undrawn shelf has no drawn
    // height to measure and counts as 1.0, so it takes the normal jump although its box is only
    // 0.6 high.
    for (Case c : {Case{0.8f, true, true}, Case{0.9f, true, false}, Case{0.875f, true, false},
                   Case{0.6f, false, false}}) {
        Fresh();
        Box("floor", "Floor", -3.0f, 0.05f);
        Box("shelf", "High", 3.0f, c.height, c.drawn);
        LogCapture log;
        // A climb starts only on the change from floor to shelf, so the ray has to rest on the
        // floor for a frame before it is turned.
        Aim(5, {0, 0.3f, 0}, {-3, 0.025f, 0}); // sees the floor first
        Frames(1);
        EXPECT_FALSE(animator->GetBool("now_jumpUp"));
        Aim(5, {0, 0.3f, 0}, {3, c.height * 0.5f, 0}); // then the shelf
        Frames(1);
        EXPECT_TRUE(body->isSpAnim) << "until the next frame begins";
        EXPECT_FALSE(body->enableGra);
        EXPECT_TRUE(body->canJumpUp);
        EXPECT_EQ(animator->GetBool("now_jumpUp_low"), c.low) << c.height;
        EXPECT_EQ(animator->GetBool("now_jumpUp"), !c.low) << c.height;
        EXPECT_EQ(HasLine(log, "使用jumpUp_low"), c.low);
        EXPECT_NEAR(body->jumpUpOffset, c.drawn ? c.height : 1.0f, 1e-5f);

        Frames(1); // still on the shelf: one climb per visit of the floor
        EXPECT_FALSE(body->isSpAnim);
        EXPECT_FALSE(body->canJumpUp);
        EXPECT_FALSE(animator->GetBool("now_jumpUp"));
        EXPECT_FALSE(animator->GetBool("now_jumpUp_low"));
        // Together with the frame before, this is 117 frames after the climb began, or 1.95 s, so
        // gravity is still off. Four more make 121 frames, just over two seconds.
        Frames(116);
        EXPECT_FALSE(body->enableGra);
        Frames(4);
        EXPECT_TRUE(body->enableGra) << "gravity is back two seconds after the climb began";
    }
}

TEST_F(CatAnimationTest, AnObjectNamedHighRestartsTheClimbEveryFrame) {
    Box("floor", "Floor", -3.0f, 0.05f);
    // The tag matches the shelf's in the test above; only the name differs. Because that name also
    // counts as floor, the mark that allows one climb per visit is cleared in every frame.
    Box("High", "High", 3.0f, 1.0f);
    Aim(5, {0, 0.3f, 0}, {-3, 0.025f, 0});
    Frames(1);
    Aim(5, {0, 0.3f, 0}, {3, 0.5f, 0});
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_TRUE(body->canJumpUp) << frame;
        EXPECT_TRUE(animator->GetBool("now_jumpUp")) << frame;
        EXPECT_FALSE(body->hasJumpedUp) << "its name counts as the floor again";
    }
}

TEST_F(CatAnimationTest, DropRayGoingFromHighToFloorStartsOneDrop) {
    Box("floor", "Floor", -3.0f, 0.05f);
    Box("shelf", "High", 3.0f, 1.0f);
    // Set as a finished climb would leave it, so the test can see the drop clear it and make the
    // next climb possible.
    body->hasJumpedUp = true;
    LogCapture log;
    Aim(6, {0, 0.3f, 0}, {3, 0.5f, 0});
    Frames(1);
    EXPECT_FALSE(animator->GetBool("now_jumpDown"));
    // Turning the ray from the shelf to the floor is the change that starts the drop; seeing the
    // shelf alone raised nothing.
    Aim(6, {0, 0.3f, 0}, {-3, 0.025f, 0});
    Frames(1);
    EXPECT_TRUE(animator->GetBool("now_jumpDown"));
    EXPECT_TRUE(body->canJumpDown);
    EXPECT_FALSE(body->hasJumpedUp);
    EXPECT_FALSE(body->enableGra);
    EXPECT_EQ(CountLines(log, "碰到低平台"), 1);
    Frames(1);
    EXPECT_FALSE(animator->GetBool("now_jumpDown")) << "a drop is raised for one frame";
}

TEST_F(CatAnimationTest, TouchingTheTrapdoorIsReported) {
    GameObject* trapdoor = Box("JumpPlane", "Untagged", 0.0f, 0.05f);
    GameObject* rug = Box("rug", "Untagged", 2.0f, 0.05f);
    LogCapture log;
    ControllerColliderHit hit;
    // The hit is made by hand and passed in directly, so no mover is needed. Both boxes are
    // untagged, which leaves the name as the only thing that tells the trapdoor from the rug.
    hit.collider = trapdoor->GetComponent<BoxCollider>();
    body->OnControllerColliderHit(hit);
    EXPECT_TRUE(body->canJump);
    EXPECT_TRUE(HasLine(log, "踩到活版门"));
    hit.collider = rug->GetComponent<BoxCollider>();
    body->OnControllerColliderHit(hit);
    // Touching anything else withdraws the permission to jump again.
    EXPECT_FALSE(body->canJump);
}

TEST_F(CatAnimationTest, PoseSwitchesWriteTheirParameters) {
    // The numbers choose a variant of the pose, and 0 means that the pose is off, so the stop
    // calls write 0 to the integers and false to the waiting flag.
    body->startSit(2);
    body->startPlay(4);
    body->startLying(1);
    body->startWait();
    EXPECT_EQ(animator->GetInteger("is_sit"), 2);
    EXPECT_EQ(animator->GetInteger("is_playing"), 4);
    EXPECT_EQ(animator->GetInteger("is_lying"), 1);
    EXPECT_TRUE(animator->GetBool("is_waitting"));
    body->stopSit();
    body->stopPlay();
    body->stopLying();
    body->stopWait();
    EXPECT_EQ(animator->GetInteger("is_sit"), 0);
    EXPECT_EQ(animator->GetInteger("is_playing"), 0);
    EXPECT_EQ(animator->GetInteger("is_lying"), 0);
    EXPECT_FALSE(animator->GetBool("is_waitting"));
}

TEST_F(CatAnimationTest, ABodyWithoutItsPartsRunsWithoutThem) {
    // No mover, no path follower, no rig: every step skips what it lacks.
    body->playTar = true;
    body->isAttention = true;
    body->SetStandState({1, 0, 1}, 2.0f);
    Frames(10);
    // Turning needs only the cat's own transform. The changed yaw shows that the missing parts did
    // not end the update early.
    EXPECT_NE(Yaw(cat->transform()), 0.0f);
}

} // namespace
