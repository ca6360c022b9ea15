#include "engine/tween/TweenManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"
#include <algorithm>

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    _tweens.push_back(std::move(tween));
}

void TweenManager::AfterUpdate() {
    // Callbacks may add tweens; those wait for the next frame (see Tween.h), and
    // iterating by index keeps the loop valid while the vector grows.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Callbacks may only add tweens (the vector may move its handles, never
        // free a tween) until the erase below, so a plain pointer stays valid.
        TweenCore* tween = _tweens[i].get();
        if (!tween->active || tween->createdFrame == Time::frameCount) continue;
        tween->Advance(tween->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return !t->active; });
}

int TweenManager::KillAll(Object* target, bool complete) {
    int killed = 0;
    // A copy: completion callbacks may start new tweens.
    std::vector<std::shared_ptr<TweenCore>> tweens = _tweens;
    for (const auto& tween : tweens) {
        if (!tween->active || !tween->hasTarget || tween->target.get() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::activeCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->active; }));
}
