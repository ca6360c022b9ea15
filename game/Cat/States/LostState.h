#pragma once
// The cat stands bewildered for up to two seconds, then gives up and idles,
// unless it sees its focus again or a heard point calls it.
#include "game/Cat/CatState.h"

namespace Cat::States {

class LostState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    void Exit() override;
    std::string Judge() override;

private:
    static constexpr float maxLostTime = 2.0f;
    float lostDuration = 0.0f; // seconds since Enter
};

} // namespace Cat::States
