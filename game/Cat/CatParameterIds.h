#pragma once
// The ids of the cat's animation parameters, hashed once: the body driver writes
// several of them every frame and the animation controller reads them all.
//
//   animator->SetBool(Cat::ParameterIds().nowJump, true);
#include "engine/anim/Animator.h"

namespace Cat {

struct CatParameterIds {
    const int catState = Animator::StringToHash("cat_state");
    const int verticalSpeed = Animator::StringToHash("vertical_speed");
    const int turnSpeed = Animator::StringToHash("turn_speed");
    const int turnHeadWeight = Animator::StringToHash("turn_head_weight");
    const int isSit = Animator::StringToHash("is_sit");
    const int isPlaying = Animator::StringToHash("is_playing");
    const int isLying = Animator::StringToHash("is_lying");
    const int isWaitting = Animator::StringToHash("is_waitting");
    const int isLost = Animator::StringToHash("is_lost");
    const int isListening = Animator::StringToHash("is_listening");
    const int nowJump = Animator::StringToHash("now_jump");
    const int nowJumpUpLow = Animator::StringToHash("now_jumpUp_low");
    const int nowJumpUp = Animator::StringToHash("now_jumpUp");
    const int nowJumpDown = Animator::StringToHash("now_jumpDown");
};

inline const CatParameterIds& ParameterIds() {
    static const CatParameterIds ids;
    return ids;
}

} // namespace Cat
