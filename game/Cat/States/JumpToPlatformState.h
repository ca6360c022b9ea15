#pragma once
// A placeholder behaviour: entered only by a direct switch, and left only by
// another one.
#include "game/Cat/CatState.h"

namespace Cat::States {

class JumpToPlatformState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Exit() override;
    std::string Judge() override { return {}; }
};

} // namespace Cat::States
