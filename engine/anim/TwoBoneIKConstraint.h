#pragma once
// Two-bone inverse kinematics for a leg or an arm: turns root and mid so that the
// tip reaches the target, bending in the plane of the hint. A target out of reach
// straightens the chain toward it.
//
//   auto* leg = cat->AddComponent<TwoBoneIKConstraint>();
//   leg->root = thigh; leg->mid = shin; leg->tip = paw;
//   leg->target = footTarget->transform(); leg->hint = knee;  // hint is optional
//   leg->weight = 1;   // 0 leaves the animated pose
#include "engine/anim/AnimationConstraint.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class TwoBoneIKConstraint : public AnimationConstraint {
public:
    Ref<Transform> root, mid, tip;
    Ref<Transform> target;
    Ref<Transform> hint; // optional: the knee or elbow turns toward it
    float hintWeight = 1.0f;
    float targetRotationWeight = 0.0f; // 1: the tip also takes the target's rotation

protected:
    void CollectBones(std::vector<Transform*>& bones) const override;
    void Solve(float w) override;
};
