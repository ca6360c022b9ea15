#include "game/Cat/States/ListeningState.h"
#include "engine/core/Transform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include <limits>

namespace Cat::States {

namespace {
// After this long the cat renews its walking request every step.
constexpr float kRenewAfter = 2.0f;
// Close enough beneath the point, over x and z: its height does not matter.
constexpr float kArrived = 0.25f;
// Steering every step without coming this much closer for this long: as close as
// the cat can get.
constexpr float kApproachProgress = 0.05f;
constexpr float kApproachStallSeconds = 1.0f;
} // namespace

void ListeningState::Enter() {
    ShowStatus(2);
    CatAnimation* body = Body();
    if (body) {
        // A cat called while it sat or lay gets up first: the pose holds it in place.
        body->stopLying();
        body->stopSit();
        body->stopPlay();
        body->playerPosture = CatAnimation::PlayerPosture::Stand;
    }
    Transform* target = Target();
    if (target) RequestMove(target->position(), 2.0f);
    if (body) body->isAttention = true;
    LookAt(target);
    tot_Time = 0.0f;
    closestToPoint = std::numeric_limits<float>::max();
    approachStallTime = 0.0f;
}

void ListeningState::Update() {
    Transform* target = Target();
    if (!target) return;
    tot_Time += StepTime();
    if (tot_Time <= kRenewAfter) return;
    RequestMove(target->position(), 2.0f);
    // Before the cat steers every step it heads for the path's first corner only,
    // so its approach counts from then on.
    const float distance = HorizontalDistance(CatPosition(), target->position());
    if (distance < closestToPoint - kApproachProgress) {
        closestToPoint = distance;
        approachStallTime = 0.0f;
    } else {
        approachStallTime += StepTime();
    }
}

std::string ListeningState::Judge() {
    CatAttention* attention = Attention();
    if (!attention) return "Idle";
    if (!attention->currentFocusedPoint) {
        // The point's wait ended before the cat arrived, or sight took over.
        if (attention->IsFocusedObjectInView()) return "Focusing";
        return "Idle";
    }
    Transform* target = Target();
    if (!target) return "Idle";
    if (HorizontalDistance(CatPosition(), target->position()) < kArrived) return "Waiting";
    if (Reached(approachStallTime, kApproachStallSeconds)) return "Waiting";
    return {};
}

} // namespace Cat::States
