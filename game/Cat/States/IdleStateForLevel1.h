#pragma once
// The calm idle of the first levels: the cat stands at a fixed spot and meows, and
// does not wander. Unlike the ordinary idle it leaves the attention's choice alone,
// so the doubling rule and the focus budget work as usual while it idles.
#include "game/Cat/CatState.h"

namespace Cat::States {

class IdleStateForLevel1 : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    void Exit() override;
    std::string Judge() override;

private:
    Vector3 initialPosition;
    float meowTimer = 0.0f;
    float meowInterval = 0.0f;
};

} // namespace Cat::States
