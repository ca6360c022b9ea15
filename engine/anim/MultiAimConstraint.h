#pragma once
// Turns an object (a head) so that its aim axis points at a weighted blend of
// source objects. Source weights above 1 in total are normalised; a total below 1
// turns only part of the way; all weights 0 leave the pose untouched. The overall
// weight then blends the result with the animated pose.
//
//   auto* head = cat->AddComponent<MultiAimConstraint>();
//   head->constrainedObject = headBone;
//   head->aimAxis = Vector3::forward();
//   head->sourceObjects.push_back({attention->transform(), 1.0f});
//   head->sourceObjects.SetWeight(0, 0.0f); // look away from source 0
//   head->weight = 1.0f;
#include "engine/anim/AnimationConstraint.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include <vector>

struct WeightedTransform {
    Ref<Transform> transform;
    float weight = 1.0f;
};

// The source list, with index-checked weight access (an index out of range is ignored / reads 0).
class WeightedTransformArray : public std::vector<WeightedTransform> {
public:
    void SetWeight(int index, float value);
    float GetWeight(int index) const;
};

class MultiAimConstraint : public AnimationConstraint {
public:
    Ref<Transform> constrainedObject;
    Vector3 aimAxis = Vector3::forward(); // in the constrained object's own axes
    WeightedTransformArray sourceObjects;
    float maxAngle = 180.0f; // degrees the aim may turn away from the animated pose

protected:
    void CollectBones(std::vector<Transform*>& bones) const override;
    void Solve(float w) override;
};
