#include "engine/anim/AnimationConstraint.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void AnimationConstraint::Apply() {
    _scratch.clear();
    CollectBones(_scratch);
    // Start from the animated pose: a bone still holding our last write was not
    // re-posed since, so its pose before that write is the one to solve from.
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
    const float w = Mathf::Clamp01(weight);
    if (w > 0.0f) Solve(w);
    for (Memory& m : memory)
        if (Transform* bone = m.bone.get()) m.written = bone->localRotation();
    _memory.swap(memory);
}

void AnimationConstraint::OnEnable() {
    Engine::Current().Service<AnimationSystem>().Register(this);
}

void AnimationConstraint::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* system = engine->FindService<AnimationSystem>()) system->Unregister(this);
}
