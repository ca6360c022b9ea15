#pragma once
// Base of the rig constraints: a component with a weight that adjusts bones after
// every controller has posed them (see AnimationSystem). Weight 0 leaves the pose
// as it was; weights between blend.
//
// A constraint keeps the pose it started from: when nothing re-posed a bone since
// its last write (a rig without a controller), it solves again from that pose, so
// a partial weight does not creep further every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include <vector>

class Transform;

class AnimationConstraint : public Component {
public:
    float weight = 1.0f;

    // Adjusts the bones; the AnimationSystem calls it once per frame.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The bones whose local rotations Solve may change.
    virtual void CollectBones(std::vector<Transform*>& bones) const = 0;
    // Adjusts the bones by the clamped weight w in 0..1.
    virtual void Solve(float w) = 0;

private:
    // Record each bone's pose to solve from, undoing our last write where
    // nothing re-posed the bone since.
    void RememberAnew();
    bool RememberInPlace();

    struct Memory {
        Ref<Transform> bone;
        Quaternion base;    // the pose before our last write
        Quaternion written; // what we wrote
    };
    std::vector<Memory> _memory;
    std::vector<Memory> _nextMemory;
    std::vector<Transform*> _scratch;
};
