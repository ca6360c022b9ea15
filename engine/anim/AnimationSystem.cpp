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
    // Controllers may create or disable components; walk copies.
    const std::vector<Ref<Animator>> animators = _animators;
    for (const Ref<Animator>& a : animators)
        if (a && a->isActiveAndEnabled()) a->Evaluate(Time::deltaTime, Time::unscaledDeltaTime);
    const std::vector<Ref<AnimationConstraint>> constraints = _constraints;
    for (const Ref<AnimationConstraint>& c : constraints)
        if (c && c->isActiveAndEnabled()) c->Apply();
}
