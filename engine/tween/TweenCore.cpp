#include "engine/tween/TweenCore.h"
#include <cmath>

bool TweenCore::Advance(float dt) {
    if (!active) return false;
    if (TargetGone()) {
        active = false;
        return false;
    }
    elapsed += dt;
    if (loops >= 0) {
        const double total = static_cast<double>(duration) * loops;
        if (duration <= 0.0f || elapsed >= total) {
            Finish();
            return false;
        }
    } else if (duration <= 0.0f) {
        // An endless tween of no length has no in-between to show.
        WriteCycle(0, 1.0f);
        return true;
    }
    const double cycles = elapsed / duration;
    const auto cycle = static_cast<int64_t>(std::floor(cycles));
    WriteCycle(cycle, static_cast<float>(cycles - static_cast<double>(cycle)));
    return active;
}

void TweenCore::Kill(bool complete) {
    if (!active) return;
    if (!complete || TargetGone()) {
        active = false;
        return;
    }
    if (loops < 0) {
        // Complete the cycle in progress.
        const auto cycle = duration > 0.0f ? static_cast<int64_t>(std::floor(elapsed / duration)) : 0;
        WriteCycle(cycle, 1.0f);
        active = false;
        if (auto callback = std::move(onComplete)) callback();
        return;
    }
    Finish();
}

void TweenCore::WriteCycle(int64_t cycle, float progress) {
    const bool backwards = loopType == LoopType::Yoyo && (cycle % 2) == 1;
    const float share = Easing::Evaluate(ease, backwards ? 1.0f - progress : progress, overshoot);
    if (apply) apply(share);
}

void TweenCore::Finish() {
    WriteCycle(loops > 0 ? loops - 1 : 0, 1.0f);
    active = false;
    // Moved out first so that the callback runs once even if it kills this tween.
    if (auto callback = std::move(onComplete)) callback();
}
