/*
 * Each track-building call stores a closure that maps a 0..1 share to one write on a transform or
 * through a setter, and returns the controller so calls chain. Evaluate moves a single linear
 * progress toward the bool parameter's state, eases it once and hands that share to the tracks in
 * the order they were added. Tracks added after progress has come to rest are not applied until it
 * changes again.
 */
#include "engine/anim/PropertyController.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"

PropertyController::PropertyController(std::string parameter_, float duration_, bool initiallyOn)
    : parameter(std::move(parameter_)), duration(duration_), _initiallyOn(initiallyOn),
      _progress(initiallyOn ? 1.0f : 0.0f) {}

PropertyController& PropertyController::LocalPosition(Transform* target, Vector3 off, Vector3 on) {
    _tracks.push_back(
        {target, true, [target, off, on](float s) { target->SetLocalPosition(Tween::Lerp(off, on, s)); }});
    return *this;
}

PropertyController& PropertyController::LocalRotation(Transform* target, Vector3 offEuler, Vector3 onEuler) {
    // Converted once here, so frames blend ready quaternions; the exact end shares below return
    // these values without interpolation.
    const Quaternion off = Quaternion::Euler(offEuler), on = Quaternion::Euler(onEuler);
    _tracks.push_back({target, true, [target, off, on](float s) {
                           target->SetLocalRotation(s == 0.0f   ? off
                                                    : s == 1.0f ? on
                                                                : Quaternion::SlerpUnclamped(off, on, s));
                       }});
    return *this;
}

PropertyController& PropertyController::LocalScale(Transform* target, Vector3 off, Vector3 on) {
    _tracks.push_back(
        {target, true, [target, off, on](float s) { target->SetLocalScale(Tween::Lerp(off, on, s)); }});
    return *this;
}

PropertyController& PropertyController::FloatTrack(std::function<void(float)> setter, float off, float on) {
    _tracks.push_back({nullptr, false, [setter = std::move(setter), off, on](float s) {
                           if (setter) setter(Tween::Lerp(off, on, s));
                       }});
    return *this;
}

PropertyController& PropertyController::Vector2Track(std::function<void(Vector2)> setter, Vector2 off,
                                                     Vector2 on) {
    _tracks.push_back({nullptr, false, [setter = std::move(setter), off, on](float s) {
                           if (setter) setter(Tween::Lerp(off, on, s));
                       }});
    return *this;
}

std::vector<AnimatorControllerParameter> PropertyController::Parameters() const {
    AnimatorControllerParameter p;
    p.name = parameter;
    p.type = AnimatorControllerParameterType::Bool;
    // Matches the starting progress; otherwise an initially-on controller would play toward off
    // from its first frame.
    p.defaultBool = _initiallyOn;
    return {p};
}

void PropertyController::Evaluate(Animator& animator, float deltaTime, RootMotion& /*rootMotion*/) {
    const float goal = animator.GetBool(parameter) ? 1.0f : 0.0f;
    // Guards the division. With duration 0.8 and deltaTime 0.2, progress moves by 0.25 per call,
    // so a full change takes four.
    if (duration > 0.0f)
        _progress = Mathf::MoveTowards(_progress, goal, deltaTime / duration);
    else
        _progress = goal;
    // Exact comparison works because MoveTowards lands on the goal itself; the initial -1 lies
    // outside 0..1, so the first call applies the pose.
    if (_progress == _written) return;
    _written = _progress;
    const float share = Easing::Evaluate(ease, _progress);
    for (const Track& track : _tracks) {
        // A transform track whose object is gone is skipped, never touched.
        if (track.usesTransform && !track.transform) continue;
        track.apply(share);
    }
}
