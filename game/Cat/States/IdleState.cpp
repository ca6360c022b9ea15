#include "game/Cat/States/IdleState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"

namespace Cat::States {

void IdleState::Enter() {
    meowTimer = 0.0f;
    meowInterval = Random::Float(5.0f, 8.0f);
    ClearFocus();
    initialPosition = CatPosition();
    catController->newInterestObject = true;
    ShowStatus(0);
    Log::Info("Entering Idle State.");
    if (CatAnimation* body = Body()) {
        body->isAttention = false;
        body->playerPosture = CatAnimation::PlayerPosture::Stand;
    }
}

void IdleState::ClearFocus() const {
    if (CatAttention* attention = Attention()) {
        attention->CurrentMostInterestedObject = nullptr;
        attention->currentFocusedObject.reset();
    }
}

void IdleState::Update() {
    const float dt = StepTime();
    MeowClock(meowTimer, meowInterval);
    ClearFocus();
    if (catController->activityLevel == -1.0f) return;
    if (cooldownTimer > 0.0f) cooldownTimer -= dt;
    if (isStanding)
        StandingStep(dt);
    else if (isWalking)
        WalkingStep();
    else
        SittingStep(dt);
}

void IdleState::StandingStep(float dt) {
    if (hasPaused) {
        if (pauseTimer > 0.0f) {
            pauseTimer -= dt;
            return;
        }
        hasPaused = false;
    }
    if (actionTimer > 0.0f) {
        actionTimer -= dt;
        return;
    }
    const float r = Random::Float(0.0f, 1.0f);
    if (r < catController->activityLevel && cooldownTimer <= 0.0f)
        StartWalking();
    else if (cooldownTimer <= 0.0f)
        SitDown();
    else
        actionTimer = Random::Float(10.0f, 20.0f);
}

void IdleState::StartWalking() {
    isStanding = false;
    isWalking = true;
    if (CatAnimation* body = Body()) {
        body->stopSit();
        body->stopLying();
    }
    const Vector3 cat = CatPosition();
    Vector3 centre = cat;
    if (Vector3::Distance(cat, initialPosition) > maxDistanceFromInitial) {
        centre = initialPosition;
        Log::Info("Returning to initial position.");
    }
    const float dx = Random::Float(-2.0f, 2.0f);
    const float dz = Random::Float(-2.0f, 2.0f);
    randomTargetPosition = centre + Vector3(dx, 0.0f, dz);
    const int speed = Random::Int(1, 2);
    RequestMove(randomTargetPosition, static_cast<float>(speed));
}

void IdleState::WalkingStep() {
    if (Vector3::Distance(CatPosition(), randomTargetPosition) >= 1.0f) return;
    RequestMove(randomTargetPosition, 0.0f);
    isStanding = true;
    isWalking = false;
    hasPaused = true;
    pauseTimer = Random::Float(5.0f, 15.0f);
}

void IdleState::SitDown() {
    isStanding = false;
    isWalking = false;
    const int variant = Random::Int(1, 2);
    if (CatAnimation* body = Body()) body->startSit(variant);
    postureTimer = Random::Float(8.0f, 14.0f);
}

void IdleState::SittingStep(float dt) {
    if (postureTimer > 0.0f) {
        postureTimer -= dt;
        return;
    }
    isStanding = true;
    if (CatAnimation* body = Body()) {
        body->stopSit();
        body->stopLying();
    }
    cooldownTimer = Random::Float(10.0f, 20.0f);
    actionTimer = Random::Float(10.0f, 20.0f);
}

void IdleState::Exit() {
    if (CatAnimation* body = Body()) body->playerPosture = CatAnimation::PlayerPosture::Stand;
}

std::string IdleState::Judge() {
    CatAttention* attention = Attention();
    if (!attention) return {};
    if (!attention->currentFocusedPoint && attention->CurrentMostInterestedObject &&
        attention->IsFocusedObjectInView())
        return "Focusing";
    if (attention->CurrentMostInterestedObject) attention->currentFocusedObject.reset();
    if (attention->currentFocusedPoint) return "Listening";
    return {};
}

} // namespace Cat::States
