#pragma once
// The service that runs animation once per frame (the Animate point, after
// Update, routines and tweens, before LateUpdate): first every animator's
// controller and root motion, in creation order, then every constraint, so that
// constraints see the final animated pose and the moved objects.
#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <vector>

class Animator;
class AnimationConstraint;

class AnimationSystem : public EngineService {
public:
    void Animate() override;

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Register(AnimationConstraint* constraint);
    void Unregister(AnimationConstraint* constraint);

private:
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<AnimationConstraint>> _constraints;
    // The copies Animate walks, kept so a steady frame allocates nothing and
    // copies nothing: each is made again only when its list's version moved.
    std::vector<Ref<Animator>> _animatorsWalked;
    std::vector<Ref<AnimationConstraint>> _constraintsWalked;
    uint64_t _animatorsVersion = 0, _animatorsWalkedVersion = ~uint64_t{0};
    uint64_t _constraintsVersion = 0, _constraintsWalkedVersion = ~uint64_t{0};
};
