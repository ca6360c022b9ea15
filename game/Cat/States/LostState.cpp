/*
 * Halts the cat with a zero-speed request and holds the lost pose while Update sums the time.
 * Judge tests that clock first, so once the limit is reached the cat idles even if its focus has
 * just come back into view.
 */
#include "game/Cat/States/LostState.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"

namespace Cat::States {

void LostState::Enter() {
    ShowStatus(2);
    Transform* target = Target();
    RequestMove(target ? PositionOf(target) : CatPosition(), 0.0f);
    if (CatAnimation* body = Body()) {
        body->isAttention = false;
        body->startLost();
    }
    lostDuration = 0.0f;
    Log::Info("Entering Lost State.");
}

void LostState::Update() {
    lostDuration += StepTime();
}

void LostState::Exit() {
    // Ends the pose on whichever way Judge leads out, so the next state does not inherit it.
    if (CatAnimation* body = Body()) body->stopLost();
    Log::Info("Exiting Lost State.");
}

std::string LostState::Judge() {
    if (Reached(lostDuration, maxLostTime)) return "Idle";
    CatAttention* attention = Attention();
    if (!attention || !attention->currentFocusedObject) return "Idle";
    if (attention->IsFocusedObjectInView()) return "Focusing";
    if (attention->currentFocusedPoint) return "Listening";
    return {};
}

} // namespace Cat::States
