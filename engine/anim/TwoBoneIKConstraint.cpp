#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/math/Mathf.h"
#include "engine/math/TurnShare.h"
#include "engine/math/UnitTurn.h"

namespace {
constexpr float kSqrEpsilon = 1e-8f;

// Interior angle opposite the side of length `opposite` in a triangle.
float TriangleAngle(float opposite, float side1, float side2) {
    const float denom = 2.0f * side1 * side2;
    if (denom < 1e-12f) return 0.0f;
    return Mathf::Acos((side1 * side1 + side2 * side2 - opposite * opposite) / denom);
}
} // namespace

void TwoBoneIKConstraint::CollectBones(std::vector<Transform*>& bones) const {
    bones.push_back(root.get());
    bones.push_back(mid.get());
    bones.push_back(tip.get());
}

void TwoBoneIKConstraint::Solve(float w) {
    Transform* a = root.get();
    Transform* b = mid.get();
    Transform* c = tip.get();
    Transform* t = target.get();
    if (!a || !b || !c || !t) return;

    const Vector3 aPos = a->position();
    Vector3 bPos = b->position();
    Vector3 cPos = c->position();
    const Vector3 tPos = Vector3::LerpUnclamped(cPos, t->position(), w);

    Vector3 ab = bPos - aPos;
    const Vector3 bc = cPos - bPos;
    Vector3 ac = cPos - aPos;
    const Vector3 at = tPos - aPos;
    const float abLen = ab.magnitude();
    const float bcLen = bc.magnitude();
    if (abLen < 1e-6f || bcLen < 1e-6f) return;
    const float acLen = ac.magnitude();
    // Out of reach the chain straightens, but never past straight or folded flat.
    const float atMagnitude = at.magnitude();
    const float atLen = Mathf::Clamp(atMagnitude, std::fabs(abLen - bcLen) + 1e-5f, abLen + bcLen - 1e-5f);

    // Bend the middle joint so the root-to-tip distance matches root-to-target.
    const float oldAngle = TriangleAngle(acLen, abLen, bcLen);
    const float newAngle = TriangleAngle(atLen, abLen, bcLen);
    Vector3 axis = Vector3::Cross(ab, bc);
    if (axis.sqrMagnitude() < kSqrEpsilon) {
        // A straight chain has no bending plane of its own: take the hint's, or any.
        if (Transform* h = hint.get()) axis = Vector3::Cross(h->position() - aPos, bc);
        if (axis.sqrMagnitude() < kSqrEpsilon) axis = Vector3::Cross(at, bc);
        if (axis.sqrMagnitude() < kSqrEpsilon) axis = Vector3::Cross(Vector3::up(), bc);
        if (axis.sqrMagnitude() < kSqrEpsilon) axis = Vector3::Cross(Vector3::right(), bc);
    }
    axis = axis.normalized();
    const float half = 0.5f * (oldAngle - newAngle);
    const float s = std::sin(half);
    const Quaternion bend(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    b->SetRotation(bend * b->rotation());

    // Swing the whole chain so the tip points at the target.
    cPos = c->position();
    ac = cPos - aPos;
    // FromToRotation(ac, at), the length of at taken from above.
    a->SetRotation(TurnBetweenUnits(ac.normalized(), NormalizedWithMagnitude(at, atMagnitude)) *
                   a->rotation());

    // Roll about the root-to-target line so the middle joint faces the hint.
    if (Transform* h = hint.get(); h && hintWeight > 0.0f) {
        bPos = b->position();
        cPos = c->position();
        ab = bPos - aPos;
        ac = cPos - aPos;
        const float acSqr = ac.sqrMagnitude();
        if (acSqr > kSqrEpsilon) {
            const Vector3 acNorm = ac / std::sqrt(acSqr);
            const Vector3 ah = h->position() - aPos;
            const Vector3 abProj = ab - acNorm * Vector3::Dot(ab, acNorm);
            const Vector3 ahProj = ah - acNorm * Vector3::Dot(ah, acNorm);
            const float reach = abLen + bcLen;
            if (abProj.sqrMagnitude() > reach * reach * 0.001f && ahProj.sqrMagnitude() > kSqrEpsilon) {
                const Quaternion roll = TurnShare(TurnBetweenUnits(abProj.normalized(), ahProj.normalized()),
                                                  Mathf::Clamp01(hintWeight * w));
                a->SetRotation(roll * a->rotation());
            }
        }
    }

    if (targetRotationWeight > 0.0f)
        c->SetRotation(
            Quaternion::Slerp(c->rotation(), t->rotation(), Mathf::Clamp01(targetRotationWeight * w)));
}
