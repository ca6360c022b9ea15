#include "game/Cat/States/WaitingState.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/States/PlayStateA.h"

namespace Cat::States {

namespace {
// The speed the body hands to the walk animation for a step backwards.
constexpr float kStepBack = -2.5f;
constexpr float kTooClose = 0.2f;
constexpr float kWaitBeforePlay = 3.0f;
constexpr float kOutOfReach = 0.6f;
} // namespace

void WaitingState::Enter() {
    CatAnimation* body = Body();
    Transform* target = Target();
    if (body) body->isAttention = true;
    LookAt(target);
    ShowStatus(3);
    RequestMove(target ? PositionOf(target) : CatPosition(), 0.0f);
    if (body) {
        body->startWait();
        body->playerPosture = CatAnimation::PlayerPosture::Play;
    }
    Log::Info("Entering Waiting State.");
    if (catController->newInterestObject) totTime = 0.0f;
    // Measured afresh: the distance of an earlier wait would step the cat back from
    // a target that is not there.
    if (target) distanceToObject = HorizontalDistance(CatPosition(), PositionOf(target));
    steppingBack = false;
    pointWaitTime = 0.0f;
}

void WaitingState::Update() {
    Transform* target = Target();
    if (distanceToObject < kTooClose && target) {
        RequestMove(PositionOf(target), kStepBack);
        steppingBack = true;
    } else if (steppingBack) {
        // Far enough again: the body would walk on backwards on the last request.
        StopSteppingBack();
    }
    totTime += StepTime();
    CatAttention* attention = Attention();
    pointWaitTime = attention && attention->currentFocusedPoint ? pointWaitTime + StepTime() : 0.0f;
}

void WaitingState::StopSteppingBack() {
    Transform* target = Target();
    RequestMove(target ? PositionOf(target) : CatPosition(), 0.0f);
    steppingBack = false;
}

void WaitingState::Exit() {
    // The step back belongs to the wait; the next state must not inherit it.
    if (steppingBack) StopSteppingBack();
    if (CatAnimation* body = Body()) {
        body->playerPosture = CatAnimation::PlayerPosture::Stand;
        body->stopWait();
    }
    catController->newInterestObject = false;
    Log::Info("Exiting Waiting State.");
}

std::string WaitingState::Judge() {
    CatAttention* attention = Attention();
    if (!attention) return "Lost";
    using Reason = CatAttention::InterestChangeReason;
    if (attention->CurrentInterestChangeReason == Reason::InterestLost) return "Idle";
    if (attention->currentFocusedPoint) {
        // Waiting at a heard point, as close as the cat got: it stays until the
        // point's wait ends. The point is no sight record, so the rules below would
        // send it back to listening at once.
        if (Transform* point = Target())
            distanceToObject = HorizontalDistance(CatPosition(), point->position());
        // A point the cat could not get near enough for that wait to begin is given up
        // after as long as the wait would have lasted.
        if (!Reached(pointWaitTime, attention->waitTimeAtInterestPoint)) return {};
        attention->ForgetInterestPoint();
    }
    if (!attention->IsFocusedObjectInView() && distanceToObject > kOutOfReach) return "Lost";
    if (!attention->CurrentMostInterestedObject) return "Lost";
    Transform* target = Target();
    if (totTime > kWaitBeforePlay) {
        // A target beyond the play's reach would be played with for one step and
        // then chased: the chase comes first, and the play once the cat is near.
        if (target && HorizontalDistance(CatPosition(), PositionOf(target)) > PlayStateA::kReach)
            return "Focusing";
        return "PlayA";
    }
    if (!target) return "Lost";
    currentPosition = PositionOf(target);
    distanceToObject = HorizontalDistance(CatPosition(), currentPosition);
    if (distanceToObject > kOutOfReach) return "Focusing";
    return {};
}

} // namespace Cat::States
