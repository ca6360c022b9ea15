#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationConstraint.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace {
template <typename T> void AddOnce(std::vector<Ref<T>>& list, T* item) {
    for (const Ref<T>& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}
template <typename T> void Remove(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item; });
}
template <typename T> void Prune(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r || !r->isActiveAndEnabled(); });
}
} // namespace

void AnimationSystem::Register(Animator* animator) {
    AddOnce(_animators, animator);
}
void AnimationSystem::Unregister(Animator* animator) {
    Remove(_animators, animator);
}
void AnimationSystem::Register(AnimationConstraint* constraint) {
    AddOnce(_constraints, constraint);
}
void AnimationSystem::Unregister(AnimationConstraint* constraint) {
    Remove(_constraints, constraint);
}

void AnimationSystem::Animate() {
    Prune(_animators);
    Prune(_constraints);
    // Controllers may create or disable components; walk copies, made into
    // buffers kept from frame to frame.
    std::vector<Ref<Animator>> animators;
    animators.swap(_animatorsWalked);
    animators.assign(_animators.begin(), _animators.end());
    for (const Ref<Animator>& a : animators)
        if (a && a->isActiveAndEnabled()) a->Evaluate(Time::deltaTime, Time::unscaledDeltaTime);
    animators.clear();
    _animatorsWalked.swap(animators);
    std::vector<Ref<AnimationConstraint>> constraints;
    constraints.swap(_constraintsWalked);
    constraints.assign(_constraints.begin(), _constraints.end());
    for (const Ref<AnimationConstraint>& c : constraints)
        if (c && c->isActiveAndEnabled()) c->Apply();
    constraints.clear();
    _constraintsWalked.swap(constraints);
}
