#pragma once
// The cat heard something at an interest point and walks over to it, then waits
// there: once it is close beneath the point, or once it comes no closer (the point
// is up on furniture or behind something). When the point's focus ends before it
// arrives, the cat gives up and idles, or chases what it has caught sight of.
#include "game/Cat/CatState.h"

namespace Cat::States {

class ListeningState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    std::string Judge() override;

private:
    float tot_Time = 0.0f;          // seconds since Enter
    float closestToPoint = 0.0f;    // the best approach so far, over x and z
    float approachStallTime = 0.0f; // seconds of steering without coming closer
};

} // namespace Cat::States
