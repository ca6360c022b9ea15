#pragma once
// The cat plays with its target, or with a spot that a level script prepared
// through CatController::playState, and makes a play sound every four to six
// seconds. The kind of play follows the target's height against the cat's eye.
#include "engine/core/Routine.h"
#include "game/Cat/CatState.h"

namespace Cat::States {

class PlayStateA : public CatState {
public:
    using CatState::CatState;

    // The play goes on while its target is within this, horizontally; further
    // off, the cat chases it again.
    static constexpr float kReach = 0.55f;

    void Enter() override;
    void Update() override;
    void Exit() override;
    std::string Judge() override;

private:
    // Request 2: play for two seconds, then hold the waiting pose if the cat is
    // still in the play of `entry` (CatController::stateEntries at Enter). Runs on
    // the controller, so the request is used up at the two seconds even when the
    // cat left the play, and it ends with the cat.
    static Routine PlayThenWait(CatController* cat, unsigned entry);

    float soundTimer = 0.0f;
    float soundInterval = 0.0f;
};

} // namespace Cat::States
