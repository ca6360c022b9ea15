#pragma once
// Tweens: a value animated from where it is now to an end value over a duration,
// along an easing curve, optionally looping, with a completion callback. The
// TweenManager service advances them once per frame, after Update and routines.
//
//   Tween::AnchorPosY(panel, getPos, setPos, -2000.0f, 0.4f).SetEase(Ease::InQuad);
//   Tween::AnchorPos(panel, getPos, setPos, {0, 0}, 1.0f).SetEase(Ease::OutBack, 1.5f);
//   fadeTween = Tween::Volume(source, getVolume, setVolume, 0.0f, fade)
//                   .OnComplete([this] { audioSource->Stop(); });
//   rotateTween = Tween::LocalRotateBy(panel, {0, 0, 5}, 1.0f)
//                     .SetEase(Ease::InOutSine)
//                     .SetLoops(-1, LoopType::Yoyo);
//   Tween::LocalScale(panel, originalScale * 1.2f, 0.1f).SetEase(Ease::OutQuad);
//   Tween::To<float>(owner, getter, setter, 1.0f, 0.5f).SetUpdate(true); // runs while paused
//   rotateTween.Kill();     // stops where it is; no callback
//   fadeTween.Kill(true);   // jumps to the end value and runs the callback
//
// Rules:
// - Every tween is tied to a target object (the first argument). Once the target
//   is destroyed the tween ends silently: no more writes, no callback. Setters may
//   therefore capture the target (or anything that dies with it) by pointer.
// - The start value is read when the tween is made; a tween made during a frame
//   first moves on the next frame, so a tween of d seconds takes d seconds.
// - Scaled time by default; SetUpdate(true) runs it on real time (time scale 0 too).
// - The default curve is Ease::OutQuad, which suits fades and slides alike.
// - SetLoops(n) plays n cycles, -1 forever; LoopType::Yoyo plays every second
//   cycle backwards, so an even count ends where it began.
// - The last write is exactly the end value of the last cycle (the start value
//   after an even number of yoyo cycles); OnComplete runs once, after that write.
//   An endless tween completes only through Kill(true).
// - A handle is a cheap copyable reference; an empty or finished handle ignores
//   Kill and reports !IsActive().
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include <functional>
#include <memory>
#include <type_traits>

class Transform;
struct TweenCore;

enum class LoopType {
    Restart, // every cycle runs from the start value to the end value
    Yoyo,    // every second cycle runs back from the end value to the start value
};

class Tween {
public:
    Tween() = default;

    // --- factories

    // Any float, Vector2 or Vector3 behind a getter/setter pair, from its current value.
    template <typename T>
    static Tween To(Object* target, std::function<T()> getter, std::function<void(T)> setter,
                    std::type_identity_t<T> endValue, float duration);
    // The same from a given start value, which is written at once.
    template <typename T>
    static Tween FromTo(Object* target, std::function<void(T)> setter, std::type_identity_t<T> startValue,
                        std::type_identity_t<T> endValue, float duration);

    static Tween Float(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float endValue, float duration);
    // An audio volume; the source itself keeps it in 0..1.
    static Tween Volume(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                        float endVolume, float duration);
    // A UI element's anchored position, both axes.
    static Tween AnchorPos(Object* target, std::function<Vector2()> getter,
                           std::function<void(Vector2)> setter, Vector2 endValue, float duration);
    // Only the anchored y; x is read back on every write, so a change to x made
    // meanwhile by someone else stays.
    static Tween AnchorPosY(Object* target, std::function<Vector2()> getter,
                            std::function<void(Vector2)> setter, float endY, float duration);
    static Tween LocalMove(Transform* target, Vector3 endValue, float duration);
    static Tween LocalScale(Transform* target, Vector3 endValue, float duration);
    // Turns by eulerDegrees about the object's own axes, added to its rotation at creation.
    static Tween LocalRotateBy(Transform* target, Vector3 eulerDegrees, float duration);

    // Kills every running tween tied to target; returns how many.
    static int KillAll(Object* target, bool complete = false);

    // --- settings, chainable; they apply from the next write on

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // true: real (unscaled) time, so the tween runs while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnComplete(std::function<void()> callback);

    // --- control

    // Stops the tween. complete = true first writes the end value (the end of the
    // current cycle for an endless tween) and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    // Seconds played so far, over all cycles.
    float Elapsed() const;

    // Exact at both ends, so that finished tweens land on their values.
    template <typename T> static T Lerp(const T& a, const T& b, float share) {
        if (share == 0.0f) return a;
        if (share == 1.0f) return b;
        return a + (b - a) * share;
    }

private:
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}
    // Registers a tween whose apply(share) writes the value for one eased share.
    static Tween Make(Object* target, float duration, std::function<void(float)> apply);

    std::shared_ptr<TweenCore> _core;
};

template <typename T>
Tween Tween::To(Object* target, std::function<T()> getter, std::function<void(T)> setter,
                std::type_identity_t<T> endValue, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>);
    T start = getter ? getter() : T{};
    return Make(target, duration, [setter = std::move(setter), start, endValue](float share) {
        if (setter) setter(Lerp(start, endValue, share));
    });
}

template <typename T>
Tween Tween::FromTo(Object* target, std::function<void(T)> setter, std::type_identity_t<T> startValue,
                    std::type_identity_t<T> endValue, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>);
    if (setter && (!target || target->IsAlive())) setter(startValue);
    return Make(target, duration, [setter = std::move(setter), startValue, endValue](float share) {
        if (setter) setter(Lerp(startValue, endValue, share));
    });
}
