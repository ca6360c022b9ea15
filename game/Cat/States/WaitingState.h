#pragma once
// The cat stands in front of its target and waits, stepping back when it is too
// close and standing again once it is far enough. After three seconds of waiting it starts to play; the
// waiting time carries over between waits until the cat has idled again.
#include "game/Cat/CatState.h"

namespace Cat::States {

class WaitingState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    void Exit() override;
    std::string Judge() override;

private:
    void StopSteppingBack();

    float totTime = 0.0f;          // seconds of waiting, across visits until reset
    Vector3 currentPosition;       // the target's position at the last Judge
    float distanceToObject = 0.0f; // over x and z, at the last Judge
    bool steppingBack = false;     // the last request was the step back
    float pointWaitTime = 0.0f;    // seconds waited at a heard point
};

} // namespace Cat::States
