#include "engine/anim/MultiAimConstraint.h"
#include "engine/math/Mathf.h"
#include "engine/math/TurnShare.h"

void WeightedTransformArray::SetWeight(int index, float value) {
    if (index >= 0 && index < static_cast<int>(size())) (*this)[static_cast<size_t>(index)].weight = value;
}

float WeightedTransformArray::GetWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(size())) return 0.0f;
    return (*this)[static_cast<size_t>(index)].weight;
}

void MultiAimConstraint::CollectBones(std::vector<Transform*>& bones) const {
    bones.push_back(constrainedObject.get());
}

void MultiAimConstraint::Solve(float w) {
    Transform* bone = constrainedObject.get();
    if (!bone) return;
    // Without a weighted source there is nothing to aim at: the bone's pose is
    // not even read (the attention's source often has weight 0).
    float total = 0.0f;
    for (const WeightedTransform& s : sourceObjects)
        if (s.transform && s.weight > 0.0f) total += s.weight;
    if (total <= 0.0f) return;

    const Vector3 origin = bone->position();
    const Vector3 aim = bone->rotation() * aimAxis;
    if (aim.sqrMagnitude() < 1e-12f) return;
    const float norm = total > 1.0f ? 1.0f / total : 1.0f;

    // Weighted sum of the turns toward each source, kept in one hemisphere so
    // that opposite quaternion signs do not cancel.
    Quaternion sum(0, 0, 0, 0);
    float used = 0.0f;
    for (const WeightedTransform& s : sourceObjects) {
        if (!s.transform || s.weight <= 0.0f) continue;
        const Vector3 to = s.transform->position() - origin;
        if (to.sqrMagnitude() < 1e-12f) continue;
        Quaternion q = Quaternion::FromToRotation(aim, to);
        if (Quaternion::Dot(q, Quaternion::identity()) < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        const float sw = s.weight * norm;
        sum = Quaternion(sum.x + q.x * sw, sum.y + q.y * sw, sum.z + q.z * sw, sum.w + q.w * sw);
        used += sw;
    }
    if (used <= 0.0f) return;
    Quaternion turn = Quaternion::Normalize(sum);
    if (used < 1.0f) turn = Quaternion::Slerp(Quaternion::identity(), turn, used);

    const float limit = Mathf::Clamp(maxAngle, 0.0f, 180.0f);
    const float angle = Quaternion::Angle(Quaternion::identity(), turn);
    if (angle > limit && angle > 1e-4f) turn = Quaternion::Slerp(Quaternion::identity(), turn, limit / angle);

    bone->SetRotation(TurnShare(turn, w) * bone->rotation());
}
