#include "game/Cat/States/IdleState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"

namespace Cat::States {

namespace {
// A walk that has come no closer to its target by this much...
constexpr float kWalkProgress = 0.05f;
// ...for this long has met a wall or furniture; it ends where the cat stands.
constexpr float kWalkStallSeconds = 3.0f;
} // namespace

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
        // The body still carries the last request of the state before (a chase's
        // run, a wait's step back); the idle cat stands until it decides itself.
        if (body->verticalSpeed != 0.0f) RequestMove(CatPosition(), 0.0f);
    }
    // A walk that another state interrupted had its movement request replaced;
    // waiting for its arrival would keep the cat standing for good.
    if (isWalking) {
        isWalking = false;
        isStanding = true;
    }
}

void IdleState::ClearFocus() const {
    CatAttention* attention = Attention();
    // A heard point's record is what listening walks to: dropping it would leave the
    // point heard and nothing to go to.
    if (attention && !attention->currentFocusedPoint) {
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
        WalkingStep(dt);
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
    closestToWalkTarget = Vector3::Distance(cat, randomTargetPosition);
    walkStallTimer = 0.0f;
}

void IdleState::WalkingStep(float dt) {
    const float distance = Vector3::Distance(CatPosition(), randomTargetPosition);
    if (distance < closestToWalkTarget - kWalkProgress) {
        closestToWalkTarget = distance;
        walkStallTimer = 0.0f;
    } else {
        walkStallTimer += dt;
    }
    if (distance >= 1.0f && !Reached(walkStallTimer, kWalkStallSeconds)) return;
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
