#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationConstraint.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace {
// Each returns whether the list changed.
template <typename T> bool AddOnce(std::vector<Ref<T>>& list, T* item) {
    for (const Ref<T>& r : list)
        if (r.get() == item) return false;
    list.emplace_back(item);
    return true;
}
template <typename T> bool Remove(std::vector<Ref<T>>& list, T* item) {
    return std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item; }) > 0;
}
template <typename T> bool Prune(std::vector<Ref<T>>& list) {
    return std::erase_if(list, [](const Ref<T>& r) { return !r || !r->isActiveAndEnabled(); }) > 0;
}
// The copy to walk, made again only when the list changed since it was made.
template <typename T>
std::vector<Ref<T>>& Walked(const std::vector<Ref<T>>& list, std::vector<Ref<T>>& copy, uint64_t version,
                            uint64_t& copiedVersion) {
    if (copiedVersion != version) {
        copy.assign(list.begin(), list.end());
        copiedVersion = version;
    }
    return copy;
}
} // namespace

void AnimationSystem::Register(Animator* animator) {
    if (AddOnce(_animators, animator)) ++_animatorsVersion;
}
void AnimationSystem::Unregister(Animator* animator) {
    if (Remove(_animators, animator)) ++_animatorsVersion;
}
void AnimationSystem::Register(AnimationConstraint* constraint) {
    if (AddOnce(_constraints, constraint)) ++_constraintsVersion;
}
void AnimationSystem::Unregister(AnimationConstraint* constraint) {
    if (Remove(_constraints, constraint)) ++_constraintsVersion;
}

void AnimationSystem::Animate() {
    if (Prune(_animators)) ++_animatorsVersion;
    if (Prune(_constraints)) ++_constraintsVersion;
    // Controllers may create or disable components; walk copies, kept from
    // frame to frame while the lists stay as they were. The constraints' copy
    // is taken after the animators ran, so it has the constraints they made.
    for (const Ref<Animator>& a :
         Walked(_animators, _animatorsWalked, _animatorsVersion, _animatorsWalkedVersion))
        if (a && a->isActiveAndEnabled()) a->Evaluate(Time::deltaTime, Time::unscaledDeltaTime);
    for (const Ref<AnimationConstraint>& c :
         Walked(_constraints, _constraintsWalked, _constraintsVersion, _constraintsWalkedVersion))
        if (c && c->isActiveAndEnabled()) c->Apply();
}
