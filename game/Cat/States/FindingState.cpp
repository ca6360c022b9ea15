/*
 * Sends the cat to the attention's lstPosition once, on entry, and then only watches its progress.
 * Update sums the time in which the cat hardly travels, and Judge reads that clock. Sight is
 * tested before both ways of giving up, so a target that reappears on the last step is still
 * chased.
 */
#include "game/Cat/States/FindingState.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"

namespace Cat::States {

void FindingState::Enter() {
    CatAnimation* body = Body();
    if (body) {
        body->stopLying();
        body->stopSit();
        body->stopPlay();
    }
    if (CatAttention* attention = Attention())
        RequestMove(attention->lstPosition, static_cast<float>(catController->saveSpeed));
    if (body) body->playerPosture = CatAnimation::PlayerPosture::Stand;
    // The object outlives the visit: a clock left full by an earlier search would make Judge give
    // this one up at once.
    idleTime = 0.0f;
    lastPosition = CatPosition();
}

void FindingState::Update() {
    const Vector3 cat = CatPosition();
    // One step's travel against 0.1: at walking pace this keeps counting, so the search ends within a second.
    if (HorizontalDistance(cat, lastPosition) < 0.1f)
        idleTime += StepTime();
    else
        idleTime = 0.0f;
    lastPosition = cat;
}

std::string FindingState::Judge() {
    CatAttention* attention = Attention();
    if (!attention) return "Lost";
    if (attention->IsFocusedObjectInView()) return "Focusing";
    const Vector3 cat = CatPosition();
    if (Vector3::Distance({cat.x, 0.0f, cat.z}, attention->lstPosition) < 0.6f) return "Lost";
    if (Reached(idleTime, 1.0f)) return "Lost";
    return {};
}

} // namespace Cat::States
