#pragma once
// The chased thing went out of sight: the cat walks to where it was last seen and
// gives up once there, or once it has hardly moved for a second.
#include "game/Cat/CatState.h"

namespace Cat::States {

class FindingState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    std::string Judge() override;

private:
    float idleTime = 0.0f; // seconds (nearly) still while finding
    Vector3 lastPosition;  // the cat's position at the previous step
};

} // namespace Cat::States
