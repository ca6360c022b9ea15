/*
 * Builds tweens and the handles that steer them. The factories capture a start value and wrap the
 * write in a function of the eased share, and Make puts that into a shared TweenCore and registers
 * it with the TweenManager. A handle shares that core, so settings chained after creation reach
 * the registered tween. On an empty handle the setters and Kill do nothing.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/EulerTurn.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include <cmath>

// apply receives the eased share, which the back curves take outside 0..1, so it must cope with
// values beyond both ends.
Tween Tween::Make(Object* target, float duration, std::function<void(float)> apply) {
    auto core = std::make_shared<TweenCore>();
    core->target = target;
    core->hasTarget = target != nullptr;
    // A negative or NaN duration would never finish or divide by it; it completes at once.
    core->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    core->apply = std::move(apply);
    core->createdFrame = Time::frameCount;
    // With a target that is already destroyed the tween is never registered; the caller gets a
    // handle that is inactive from the start.
    if (core->hasTarget && !target->IsAlive()) core->active = false;
    if (core->active) Engine::Current().Service<TweenManager>().Add(core);
    return Tween(std::move(core));
}

Tween Tween::Float(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                   float endValue, float duration) {
    return To<float>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Volume(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float endVolume, float duration) {
    return To<float>(target, std::move(getter), std::move(setter), endVolume, duration);
}

Tween Tween::AnchorPos(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 endValue, float duration) {
    return To<Vector2>(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::AnchorPosY(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                        float endY, float duration) {
    // Read before the getter is moved into the lambda below. Only y is fixed here.
    const float startY = getter ? getter().y : 0.0f;
    return Make(target, duration,
                [getter = std::move(getter), setter = std::move(setter), startY, endY](float s) {
                    if (!getter || !setter) return;
                    Vector2 p = getter();
                    p.y = Lerp(startY, endY, s);
                    setter(p);
                });
}

Tween Tween::LocalMove(Transform* target, Vector3 endValue, float duration) {
    const Vector3 start = target ? target->localPosition() : Vector3();
    return Make(target, duration,
                [target, start, endValue](float s) { target->SetLocalPosition(Lerp(start, endValue, s)); });
}

Tween Tween::LocalScale(Transform* target, Vector3 endValue, float duration) {
    const Vector3 start = target ? target->localScale() : Vector3::one();
    return Make(target, duration,
                [target, start, endValue](float s) { target->SetLocalScale(Lerp(start, endValue, s)); });
}

Tween Tween::LocalRotateBy(Transform* target, Vector3 eulerDegrees, float duration) {
    // The angles are scaled, not the rotations blended, so large turns keep their full path: 360
    // degrees at share 0.5 is a half turn, whereas blending two equal rotations would not move at
    // all.
    const Quaternion start = target ? target->localRotation() : Quaternion::identity();
    return Make(target, duration, [target, start, eulerDegrees](float s) {
        // Exactly the start rotation at share 0, so a yoyo comes back to it.
        target->SetLocalRotation(s == 0.0f ? start : start * EulerTurn(eulerDegrees * s));
    });
}

// Having no engine or no manager is a normal case here and counts as 0 killed. A null target also
// gives 0, so tweens made without a target cannot be stopped this way.
int Tween::KillAll(Object* target, bool complete) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !target) return 0;
    TweenManager* manager = engine->FindService<TweenManager>();
    return manager ? manager->KillAll(target, complete) : 0;
}

// Leaves overshoot alone: a value of 1.5 set earlier still applies to a back curve chosen here.
Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (_core) {
        _core->ease = ease;
        _core->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (_core) {
        // 0 plays once, as does 1; any negative count is endless.
        _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (_core) _core->unscaledTime = unscaledTime;
    return *this;
}

// There is one callback per tween; a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

// A tween whose target has been destroyed counts as inactive at once, even if its active flag is
// still set. hasTarget tells that case from a tween made without a target, whose pointer is null
// too.
bool Tween::IsActive() const {
    return _core && _core->active && !(_core->hasTarget && !_core->target);
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->elapsed) : 0.0f;
}
