#pragma once
// A controller for the simple two-state animations of doors, falling cloth and
// sliding panels: one bool parameter picks the state, and every track moves
// between its "off" and "on" value over `duration` seconds along a curve. A change
// of mind half-way turns back from where it is.
//
//   auto controller = std::make_unique<PropertyController>("isOpen", 0.8f);
//   controller->LocalRotation(hinge, {0, 0, 0}, {0, -100, 0});
//   controller->Vector2Track([panel](Vector2 p) { panel->SetAnchoredPosition(p); }, {0, -900}, {0, 0});
//   door->SetController(std::move(controller));
//   ...  door->SetBool("isOpen", true);
#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include <functional>
#include <string>
#include <vector>

class PropertyController : public AnimatorController {
public:
    PropertyController(std::string parameter, float duration, bool initiallyOn = false);

    std::string parameter; // the bool parameter: false plays toward off, true toward on
    float duration;        // seconds from one state to the other; 0 snaps
    Ease ease = Ease::InOutQuad;

    // Tracks; rotations are Euler angles in degrees and blend along the shortest arc.
    PropertyController& LocalPosition(Transform* target, Vector3 off, Vector3 on);
    PropertyController& LocalRotation(Transform* target, Vector3 offEuler, Vector3 onEuler);
    PropertyController& LocalScale(Transform* target, Vector3 off, Vector3 on);
    // Any value behind a setter, e.g. a UI element's anchored position.
    PropertyController& FloatTrack(std::function<void(float)> setter, float off, float on);
    PropertyController& Vector2Track(std::function<void(Vector2)> setter, Vector2 off, Vector2 on);

    // 0 = fully off, 1 = fully on.
    float progress() const { return _progress; }

    std::vector<AnimatorControllerParameter> Parameters() const override;
    void Evaluate(Animator& animator, float deltaTime, RootMotion& rootMotion) override;

private:
    struct Track {
        Ref<Transform> transform; // for transform tracks
        bool usesTransform = false;
        std::function<void(float)> apply;
    };
    std::vector<Track> _tracks;
    bool _initiallyOn;
    float _progress;
    float _written = -1.0f; // the progress last applied, so a resting state costs nothing
};
