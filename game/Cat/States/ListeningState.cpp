#include "game/Cat/States/ListeningState.h"
#include "engine/core/Transform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"

namespace Cat::States {

namespace {
// After this long the cat renews its walking request every step.
constexpr float kRenewAfter = 2.0f;
} // namespace

void ListeningState::Enter() {
    ShowStatus(2);
    CatAnimation* body = Body();
    if (body) body->playerPosture = CatAnimation::PlayerPosture::Stand;
    Transform* target = Target();
    if (target) RequestMove(target->position(), 2.0f);
    if (body) body->isAttention = true;
    LookAt(target);
    tot_Time = 0.0f;
    _stoodStill = false;
}

void ListeningState::Update() {
    Transform* target = Target();
    if (!target) {
        // The body keeps walking on its last request; with nowhere to go the cat stands
        // where it is (once) while the state waits for something to focus on.
        if (!_stoodStill) RequestMove(CatPosition(), 0.0f);
        _stoodStill = true;
        return;
    }
    _stoodStill = false;
    tot_Time += StepTime();
    if (tot_Time > kRenewAfter) RequestMove(target->position(), 2.0f);
}

std::string ListeningState::Judge() {
    Transform* target = Target();
    if (!target) return {};
    if (Vector3::Distance(CatPosition(), target->position()) < 0.25f) return "Waiting";
    return {};
}

} // namespace Cat::States
