/*
 * Copies its public fields into the cat's body every frame, then lets a jump override the posture.
 * Without a body, Update does nothing.
 */
#include "game/PlayerManage/inputSimulate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/Cat/CatAnimation.h"

void inputSimulate::Start() {
    canJump = false;
}

void inputSimulate::Update() {
    Cat::CatAnimation* body = catAnimation.get();
    if (!body) return;
    // A cast by number, so both enums must keep equal values. It must come before Jump(), or the
    // plain posture would overwrite the jump in the same frame.
    body->playerPosture = static_cast<Cat::CatAnimation::PlayerPosture>(_playerPosture);
    const GameObject* steer = target.get();
    // Without a target the body is given its own position.
    body->SetStandState(steer ? steer->transform()->position() : body->transform()->position(), speed);
    body->isAttention = _isAttention;
    body->SetAttention(attentionObject.get());
    InputSimulate();
    Jump();
    SwitchPos();
}

void inputSimulate::InputSimulate() {
    if (Input::GetKeyDown(KeyCode::Space)) canJump = true;
}

// Uses up the request, so one press, or `canJump` set from outside, gives one jump.
void inputSimulate::Jump() {
    if (!canJump) return;
    if (Cat::CatAnimation* body = catAnimation.get())
        body->playerPosture = Cat::CatAnimation::PlayerPosture::Jump;
    canJump = false;
}

// Each flag is applied independently and on every frame, not just when it changes, so several may
// be on together.
void inputSimulate::SwitchPos() {
    Cat::CatAnimation* body = catAnimation.get();
    if (!body) return;
    if (isWaitting)
        body->startWait();
    else
        body->stopWait();
    if (isPlaying)
        body->startPlay(a);
    else
        body->stopPlay();
    if (isSit)
        body->startSit(1);
    else
        body->stopSit();
    if (isLying)
        body->startLying(1);
    else
        body->stopLying();
}
