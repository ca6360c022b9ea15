#pragma once
// The shared state of one tween, between its handles and the TweenManager.
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include <cstdint>
#include <functional>

struct TweenCore {
    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    int loops = 1; // cycles to play; -1 forever
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    double elapsed = 0.0;
    int64_t createdFrame = 0;
    bool active = true;

    // Advances by dt seconds; false once the tween has ended.
    bool Advance(float dt);
    void Kill(bool complete);

private:
    bool TargetGone() const { return hasTarget && !target; }
    void WriteCycle(int64_t cycle, float progress);
    void Finish();
};
