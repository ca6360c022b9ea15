#pragma once
// The cat heard something at an interest point and walks over to it. While nothing
// is focused (the wait at the point is over and sight has not chosen anything yet)
// the state neither steers nor switches.
#include "game/Cat/CatState.h"

namespace Cat::States {

class ListeningState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    std::string Judge() override;

private:
    float tot_Time = 0.0f;    // seconds since Enter
    bool _stoodStill = false; // the standing request for a suspended wait has been made
};

} // namespace Cat::States
