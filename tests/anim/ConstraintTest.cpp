/*
 * Checks the two-bone IK and aim constraints by building small rigs, running frames and measuring
 * where the bones end up. The fixtures record their reference lengths or rest pose in SetUp,
 * before a frame has run; the tests then move a target or change a weight, call Frames so the
 * constraint solves, and read the transforms. A solved pose stays in the transforms, so several
 * tests show that later frames still start from the animated pose and not from the previous
 * result.
 */
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include <array>
#include <vector>

namespace {
// A leg: hip at the root, a 0.5 thigh down to the knee, a 0.4 shin down to the
// paw, slightly bent forward at the knee; a target and a hint in front of the knee.
struct Leg {
    Transform *hip = nullptr, *knee = nullptr, *paw = nullptr, *target = nullptr, *hint = nullptr;
    explicit Leg(const char* name) {
        hip = GameObject::Create(name)->transform();
        hip->SetPosition({0, 1, 0});
        knee = GameObject::Create("knee", hip)->transform();
        knee->SetLocalPosition({0, -0.5f, 0.05f});
        paw = GameObject::Create("paw", knee)->transform();
        paw->SetLocalPosition({0, -0.4f, -0.05f});
        target = GameObject::Create("target")->transform();
        hint = GameObject::Create("hint")->transform();
        hint->SetPosition({0, 0.6f, 1.0f}); // knee forward
    }
    // The owner is separate from the bones, so a test can destroy the constraint and leave the leg
    // standing. Weights are left at their defaults for the caller to change.
    TwoBoneIKConstraint* Constrain(GameObject* owner) const {
        auto* ik = owner->AddComponent<TwoBoneIKConstraint>();
        ik->root = hip;
        ik->mid = knee;
        ik->tip = paw;
        ik->target = target;
        ik->hint = hint;
        return ik;
    }
    std::array<Transform*, 3> bones() const { return {hip, knee, paw}; }
};

class LegTest : public EngineTest {
protected:
    void SetUp() override {
        // Leg holds plain pointers and has no destructor, so its objects outlive this local.
        const Leg leg("hip");
        hip = leg.hip;
        knee = leg.knee;
        paw = leg.paw;
        target = leg.target;
        hintT = leg.hint;
        ik = leg.Constrain(GameObject::Create("ik"));
        // Measured from the unsolved pose, because the small z offsets make the bones slightly
        // longer than 0.5 and 0.4: about 0.5025 and 0.4031.
        thigh = Vector3::Distance(hip->position(), knee->position());
        shin = Vector3::Distance(knee->position(), paw->position());
    }
    Transform *hip = nullptr, *knee = nullptr, *paw = nullptr, *target = nullptr, *hintT = nullptr;
    TwoBoneIKConstraint* ik = nullptr;
    float thigh = 0, shin = 0;
};
} // namespace

TEST_F(LegTest, ReachesEveryReachableTargetKeepingBoneLengthsAndBendingTowardTheHint) {
    // Reachable means a distance from the hip between the difference and the sum of the bone
    // lengths, about 0.10 to 0.91. The last goal, 0.85 straight down, is the closest to full
    // stretch.
    const Vector3 targets[] = {
        {0, 0.3f, 0.2f}, {0.3f, 0.4f, 0.0f}, {0, 0.9f, 0.6f}, {-0.2f, 0.5f, -0.3f}, {0, 1.0f - 0.85f, 0.0f},
    };
    for (const Vector3& goal : targets) {
        target->SetPosition(goal);
        Frames(1);
        EXPECT_LT(Vector3::Distance(paw->position(), goal), 1e-3f) << goal;
        EXPECT_NEAR(Vector3::Distance(hip->position(), knee->position()), thigh, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(knee->position(), paw->position()), shin, 1e-4f);
        // The knee lies on the hint's side of the hip-to-paw line.
        const Vector3 axis = (goal - hip->position()).normalized();
        // Removes the part of the hip-to-point vector that runs along the unit axis, leaving the
        // sideways offset. For the goal straight below the hip the hint's offset is (0, 0, 1), so
        // the knee must have a positive z.
        auto offLine = [&](Vector3 p) {
            Vector3 v = p - hip->position();
            return v - axis * Vector3::Dot(v, axis);
        };
        EXPECT_GT(Vector3::Dot(offLine(knee->position()), offLine(hintT->position())), 0.0f) << goal;
    }
}

TEST_F(LegTest, AnUnreachableTargetStretchesTheLegStraightTowardIt) {
    // The nearest of these goals is about 1.8 from the hip, twice the leg's full length of about
    // 0.906.
    for (const Vector3& goal : {Vector3(0, -2, 0), Vector3(1.5f, 1, 1), Vector3(0, 1, -3)}) {
        target->SetPosition(goal);
        Frames(1);
        const Vector3 reach = paw->position() - hip->position();
        EXPECT_NEAR(reach.magnitude(), thigh + shin, 1e-3f) << goal;
        // Length alone would pass for a straight leg pointing anywhere; this dot product allows
        // about a quarter of a degree of error.
        EXPECT_GT(Vector3::Dot(reach.normalized(), (goal - hip->position()).normalized()), 0.99999f) << goal;
    }
}

TEST_F(LegTest, WeightZeroKeepsThePoseAndAPartialWeightDoesNotCreep) {
    const Quaternion hipRest = hip->localRotation(), kneeRest = knee->localRotation();
    target->SetPosition({0.3f, 0.4f, 0.2f});
    ik->weight = 0.0f;
    Frames(5);
    EXPECT_EQ(hip->localRotation(), hipRest);
    EXPECT_EQ(knee->localRotation(), kneeRest);

    // Nothing re-poses this rig between frames: half weight must stay half-way.
    ik->weight = 0.5f;
    Frames(1);
    const Vector3 half = paw->position();
    // A constraint that started from its own last output would close part of the remaining gap
    // each frame and be at the target long before 20 frames are over.
    Frames(20);
    EXPECT_LT(Vector3::Distance(paw->position(), half), 1e-5f);
    // Rules out a pose that is steady only because the paw has already arrived.
    EXPECT_GT(Vector3::Distance(half, target->position()), 0.05f);

    // Back to 0: the animated pose returns.
    ik->weight = 0.0f;
    Frames(1);
    EXPECT_EQ(hip->localRotation(), hipRest);
    EXPECT_EQ(knee->localRotation(), kneeRest);
}

namespace {
class HeadTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject* body = GameObject::Create("cat");
        // A turned parent makes the head's local and world rotations differ, so mixing the two up
        // would show as an aim error.
        body->transform()->SetEulerAngles({0, 30, 0});
        head = GameObject::Create("head", body->transform())->transform();
        head->SetLocalPosition({0, 0.3f, 0.2f});
        head->SetLocalEulerAngles({-10, 0, 0}); // the animated pose: nose a little up
        rest = head->localRotation();
        spot = GameObject::Create("attention")->transform();
        spot->SetPosition({2, 0, 1});
        other = GameObject::Create("other")->transform();
        other->SetPosition({-2, 0.3f, 0});
        aim = body->AddComponent<MultiAimConstraint>();
        aim->constrainedObject = head;
        aim->sourceObjects.push_back({spot, 1.0f});
    }
    // Angle in degrees between the head's world forward and the line to the given object; 0 means
    // it looks straight at it.
    float AimError(Transform* at) const {
        return Vector3::Angle(head->rotation() * Vector3::forward(), at->position() - head->position());
    }
    Transform *head = nullptr, *spot = nullptr, *other = nullptr;
    Quaternion rest;
    MultiAimConstraint* aim = nullptr;
};
} // namespace

TEST_F(HeadTest, AimsAtItsSourceAndSourceWeightZeroLeavesTheHeadPoseUnchanged) {
    Frames(1);
    EXPECT_LT(AimError(spot), 0.05f);
    spot->SetPosition({0.5f, 1.5f, 3});
    Frames(1);
    EXPECT_LT(AimError(spot), 0.05f);

    // Attention off: only the source weight drops; the overall weight stays 1.
    aim->sourceObjects.SetWeight(0, 0.0f);
    Frames(1);
    EXPECT_EQ(head->localRotation(), rest);
    Frames(10);
    EXPECT_EQ(head->localRotation(), rest);
    EXPECT_EQ(aim->weight, 1.0f);

    aim->sourceObjects.SetWeight(7, 1.0f); // out of range: ignored
    EXPECT_EQ(aim->sourceObjects.GetWeight(7), 0.0f);
    // The source is restored first, so the rest pose below can only come from the overall weight.
    aim->sourceObjects.SetWeight(0, 1.0f);
    aim->weight = 0.0f;
    Frames(1);
    EXPECT_EQ(head->localRotation(), rest);
}

TEST_F(HeadTest, WeightsBlendBetweenSourcesAndLimitTheTurn) {
    aim->sourceObjects.push_back({other, 1.0f});
    Frames(1);
    // Equal weights: the aim lies between the two.
    const float toSpot = AimError(spot), toOther = AimError(other);
    EXPECT_NEAR(toSpot, toOther, 1.0f);
    // Seen from the head the two sources are about 160 degrees apart, so equal errors well above
    // zero mean a blend and not a choice of one.
    EXPECT_GT(toSpot, 10.0f);

    aim->sourceObjects.SetWeight(1, 0.0f);
    aim->weight = 0.5f; // half way from the animated pose
    Frames(1);
    // Rebuilt from the parent and the saved rest rotation, because the head's own rotation already
    // contains the constraint's turn.
    const Vector3 restAim = head->parent()->rotation() * rest * Vector3::forward();
    const Vector3 nowAim = head->rotation() * Vector3::forward();
    const float full = Vector3::Angle(restAim, spot->position() - head->position());
    EXPECT_NEAR(Vector3::Angle(restAim, nowAim), full * 0.5f, 0.5f);

    aim->weight = 1.0f;
    // The full turn to the source is about 41 degrees, so at full weight this limit is what stops
    // the head at 20.
    aim->maxAngle = 20.0f;
    Frames(1);
    EXPECT_NEAR(Vector3::Angle(restAim, head->rotation() * Vector3::forward()), 20.0f, 0.1f);
}

TEST_F(HeadTest, ADestroyedSourceOrHeadIsSkipped) {
    // Turns the head away from rest first; otherwise finding it at rest later would prove nothing.
    Frames(1);
    DestroyImmediate(spot->gameObject());
    Frames(2);
    EXPECT_EQ(head->localRotation(), rest);
    // The constraint sits on the body, so it outlives the head and still runs in the frames below.
    DestroyImmediate(head->gameObject());
    Frames(2); // nothing to turn: no crash
}

namespace {
// Compares bit patterns, so a last-digit rounding difference or 0 against -0 counts as a mismatch.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return FloatBits(a.x) == FloatBits(b.x) && FloatBits(a.y) == FloatBits(b.y) &&
           FloatBits(a.z) == FloatBits(b.z) && FloatBits(a.w) == FloatBits(b.w);
}
using KeptConstraintTest = EngineTest;
} // namespace

TEST_F(KeptConstraintTest, AKeptConstraintSolvesFromTheLastAnimatedPoseWhicheverBonesWereReposed) {
    // Two identical legs. The first keeps one constraint from frame to frame; the
    // second gets a new constraint every frame, with every bone first set to the
    // pose last given to the first leg's bone, which is what the kept constraint
    // must solve from.
    Leg kept("kept"), fresh("fresh");
    for (const Leg* leg : {&kept, &fresh}) {
        leg->target->SetPosition({0.1f, 0.35f, 0.2f});
        leg->target->SetEulerAngles({0, 40, 0});
    }
    auto constrain = [](const Leg& leg, GameObject* owner) {
        TwoBoneIKConstraint* ik = leg.Constrain(owner);
        ik->weight = 0.6f;
        ik->targetRotationWeight = 0.5f;
    };
    constrain(kept, GameObject::Create("kept ik"));
    // Read before the first frame, while the bones still hold the unsolved pose. From here on this
    // array is the reference for what the animation last set.
    std::array<Quaternion, 3> animated = {kept.hip->localRotation(), kept.knee->localRotation(),
                                          kept.paw->localRotation()};
    // Which bones an animation re-poses before the constraint runs, frame by frame.
    const std::vector<std::array<bool, 3>> frames = {
        {false, false, false}, {false, false, false}, {true, false, false},  {false, true, false},
        {false, false, true},  {true, true, true},    {false, false, false}, {true, false, true},
        {false, true, true},   {false, false, false},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        // Grows from 5 to 50 degrees over the ten frames, so each re-pose differs from earlier
        // ones and a stale pose would be noticed. In frame 2 the hip gets (15, -7.5, 0).
        const float turn = 5.0f * static_cast<float>(f + 1);
        for (size_t i = 0; i < 3; ++i)
            if (frames[f][i]) {
                animated[i] = Quaternion::Euler(turn, -turn * 0.5f, 0.0f);
                // Only flagged bones are written; the others still carry the last solved rotation,
                // which the kept constraint must not mistake for a new animated pose.
                kept.bones()[i]->SetLocalRotation(animated[i]);
            }
        // All three bones are overwritten, which wipes out the previous frame's solve on this leg.
        for (size_t i = 0; i < 3; ++i)
            fresh.bones()[i]->SetLocalRotation(animated[i]);
        GameObject* once = GameObject::Create("fresh ik");
        constrain(fresh, once);
        Frames(1);
        // Removed before the next round, or the old constraint would solve the same bones
        // alongside its successor.
        DestroyImmediate(once);
        for (size_t i = 0; i < 3; ++i) {
            const Quaternion a = kept.bones()[i]->localRotation(), b = fresh.bones()[i]->localRotation();
            EXPECT_TRUE(SameBits(a, b)) << "frame " << f << " bone " << i << ": " << a << " vs " << b;
        }
    }
}
