#pragma once
// What the cat does when nothing holds its attention: it wanders around the spot
// where it became idle, pauses, sits for a while and meows now and then. The idle
// cat drops whatever the attention chose after every step, so it keeps looking
// afresh and turns to the first thing it confirms in view.
#include "game/Cat/CatState.h"

namespace Cat::States {

class IdleState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    void Exit() override;
    std::string Judge() override;

private:
    void StandingStep(float dt);
    void StartWalking();
    void WalkingStep(float dt);
    void SitDown();
    void SittingStep(float dt);
    void ClearFocus() const;

    Vector3 initialPosition;             // the centre of wandering
    float maxDistanceFromInitial = 5.0f; // a walk begun farther out heads back
    bool isStanding = true;
    bool isWalking = false; // neither flag: sitting
    bool hasPaused = false; // the pause after a walk is running
    Vector3 randomTargetPosition;
    float closestToWalkTarget = 0.0f; // the walk's best approach so far
    float walkStallTimer = 0.0f;      // seconds since the walk last came closer
    float actionTimer = 0.0f;         // until the next standing decision
    float postureTimer = 0.0f;        // sitting left
    float pauseTimer = 0.0f;          // after-walk pause left
    float cooldownTimer = 0.0f;       // no new walk or sit meanwhile
    float meowTimer = 0.0f;
    float meowInterval = 0.0f;
};

} // namespace Cat::States
