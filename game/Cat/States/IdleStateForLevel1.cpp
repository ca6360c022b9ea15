/*
 * Holds the cat at one spot with a single zero-speed request on entry; after that Update only runs
 * the meow clock. Judge reads the attention without changing it. A focused point blocks the switch
 * to a chase, so a heard call leads to Listening even when something is in view.
 */
#include "game/Cat/States/IdleStateForLevel1.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"

namespace Cat::States {

namespace {
// Where the first level's cat waits for the player.
constexpr Vector3 kLevel1Spot{-0.219f, 0.09f, -1.09f};
} // namespace

void IdleStateForLevel1::Enter() {
    meowTimer = 0.0f;
    // Drawn again on each visit and paired with the cleared timer, so time counted before an
    // interruption does not bring the first meow forward.
    meowInterval = Random::Float(5.0f, 8.0f);
    initialPosition = CatPosition();
    catController->newInterestObject = true;
    ShowStatus(0);
    Log::Info("Entering Idle State.");
    if (CatAnimation* body = Body()) {
        body->isAttention = false;
        body->playerPosture = CatAnimation::PlayerPosture::Stand;
    }
    RequestMove(kLevel1Spot, 0.0f);
}

void IdleStateForLevel1::Update() {
    MeowClock(meowTimer, meowInterval);
}

void IdleStateForLevel1::Exit() {
    if (CatAnimation* body = Body()) body->playerPosture = CatAnimation::PlayerPosture::Stand;
}

std::string IdleStateForLevel1::Judge() {
    CatAttention* attention = Attention();
    if (!attention) return {};
    if (!attention->currentFocusedPoint && attention->CurrentMostInterestedObject &&
        attention->IsFocusedObjectInView())
        return "Focusing";
    if (attention->currentFocusedPoint) return "Listening";
    return {};
}

} // namespace Cat::States
