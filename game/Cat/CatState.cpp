/*
 * Gives the behaviour states shared access to the cat's eyes, body, display and sounds, all
 * reached through the controller on each call. Display, movement, gaze and sound requests are
 * dropped when their receiver is absent, so a state can issue them without checking.
 */
#include "game/Cat/CatState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/CatDisplay.h"

namespace Cat {

CatAttention* CatState::Attention() const {
    return catController->catAttention.get();
}

CatAnimation* CatState::Body() const {
    return catController->catAnimation.get();
}

CatDisplay* CatState::Display() const {
    return catController->catDisplay.get();
}

Vector3 CatState::CatPosition() const {
    return catController->transform()->position();
}

float CatState::EyeHeight() const {
    CatAttention* attention = Attention();
    // Without an attention component the cat's own height stands in for the eyes.
    return attention ? attention->transform()->position().y : CatPosition().y;
}

// Null when nothing is focused, so callers must check the result.
Transform* CatState::Target() const {
    CatAttention* attention = Attention();
    if (!attention || !attention->currentFocusedObject) return nullptr;
    return attention->currentFocusedObject->objTransform.get();
}

Vector3 CatState::PositionOf(const Transform* thing) const {
    CatAttention* attention = Attention();
    // Asking the attention keeps states consistent with what the cat perceives, such as a laser
    // dot lying on its back. Without it the true position is used, or zero for a null thing.
    if (attention) return attention->PerceivedPosition(thing);
    return thing ? thing->position() : Vector3::zero();
}

void CatState::ShowStatus(int imageIndex) const {
    if (CatDisplay* display = Display()) display->TriggerEventStatus(imageIndex);
}

void CatState::RequestMove(const Vector3& target, float speedClass) const {
    if (CatAnimation* body = Body()) body->SetStandState(target, speedClass);
}

void CatState::LookAt(Transform* target) const {
    CatAnimation* body = Body();
    if (body && target) body->SetAttention(target->gameObject());
}

void CatState::PlaySound(int effect) {
    if (Audio::SoundEffectInterface* sounds = Audio::SoundEffectInterface::Instance.get())
        sounds->Play(effect);
}

float CatState::StepTime() {
    // States are ticked from FixedUpdate, so their timers advance by the fixed step, not the frame
    // time.
    return Time::fixedDeltaTime;
}

float CatState::HorizontalDistance(const Vector3& a, const Vector3& b) {
    // Height is flattened out: from (0, 0, 0) to (3, 5, 4) the result is 5.
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

// The caller owns both values and keeps them between steps; the interval passed in governs the
// first meow, and each later one is drawn anew between 5 and 8 seconds.
void CatState::MeowClock(float& meowTimer, float& meowInterval) {
    meowTimer += StepTime();
    if (!Reached(meowTimer, meowInterval)) return;
    Log::Info("Meow");
    PlaySound(Random::Int(6, 7));
    meowTimer = 0.0f;
    meowInterval = Random::Float(5.0f, 8.0f);
}

} // namespace Cat
