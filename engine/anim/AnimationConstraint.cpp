#include "engine/anim/AnimationConstraint.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void AnimationConstraint::Apply() {
    _scratch.clear();
    CollectBones(_scratch);
    if (!RememberInPlace()) RememberAnew();
    const float w = Mathf::Clamp01(weight);
    if (w > 0.0f) Solve(w);
    for (Memory& m : _memory)
        if (Transform* bone = m.bone.get()) m.written = bone->localRotation();
}

// Start from the animated pose: a bone still holding our last write was not
// re-posed since, so its pose before that write is the one to solve from.
void AnimationConstraint::RememberAnew() {
    // Filled into the spare buffer, which then becomes the current one.
    std::vector<Memory>& memory = _nextMemory;
    memory.clear();
    memory.reserve(_scratch.size());
    for (Transform* bone : _scratch) {
        if (!bone) continue;
        Quaternion current = bone->localRotation();
        for (const Memory& m : _memory)
            if (m.bone.get() == bone && m.written == current) {
                current = m.base;
                bone->SetLocalRotation(current);
                break;
            }
        memory.push_back({bone, current, current});
    }
    _memory.swap(memory);
}

// The steady case, the same distinct bones as last frame in the same order:
// each bone can only match its own entry, which is updated where it stands
// instead of being built again.
bool AnimationConstraint::RememberInPlace() {
    if (_scratch.size() != _memory.size()) return false;
    for (size_t i = 0; i < _scratch.size(); ++i) {
        if (!_scratch[i] || _memory[i].bone.get() != _scratch[i]) return false;
        for (size_t j = 0; j < i; ++j)
            if (_scratch[j] == _scratch[i]) return false;
    }
    for (size_t i = 0; i < _scratch.size(); ++i) {
        Memory& m = _memory[i];
        Transform* bone = _scratch[i];
        Quaternion current = bone->localRotation();
        if (m.written == current) {
            current = m.base;
            bone->SetLocalRotation(current);
        }
        m.base = current;
        m.written = current;
    }
    return true;
}

void AnimationConstraint::OnEnable() {
    Engine::Current().Service<AnimationSystem>().Register(this);
}

void AnimationConstraint::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* system = engine->FindService<AnimationSystem>()) system->Unregister(this);
}
