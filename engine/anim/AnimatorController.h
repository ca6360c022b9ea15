#pragma once
// What an Animator plays: a controller reads the animator's parameters once per
// frame, poses the rig (the transforms under the animator's object) and reports
// the frame's root motion. Constraints run after every controller has posed.
//
//   class CatController : public AnimatorController {
//   public:
//       std::vector<AnimatorControllerParameter> Parameters() const override {
//           return {{"vertical_speed", AnimatorControllerParameterType::Float},
//                   {"is_lost", AnimatorControllerParameterType::Bool}};
//       }
//       void Bind(Animator& animator) override { _spine = animator.transform()->Find("spine"); }
//       void Evaluate(Animator& animator, float dt, RootMotion& motion) override {
//           float speed = animator.GetFloat("vertical_speed");
//           motion.deltaPosition = Vector3::forward() * speed * 0.4f * dt;
//           ...pose _spine...
//       }
//   };
//   animator->SetController(std::make_unique<CatController>());
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <string>
#include <vector>

class Animator;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// A declared parameter and its value before the first write.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One frame's motion of the animated object itself, in its own axes (x right,
// y up, z forward; metres and a rotation relative to its current one).
struct RootMotion {
    Vector3 deltaPosition;
    Quaternion deltaRotation;
};

class AnimatorController {
public:
    virtual ~AnimatorController() = default;
    // The parameters this controller reads; the animator declares them when the
    // controller is set. Writes to a parameter of another type are ignored.
    virtual std::vector<AnimatorControllerParameter> Parameters() const { return {}; }
    // Once, when set on an animator: find the bones, remember the rest pose.
    virtual void Bind(Animator& /*animator*/) {}
    // One frame of deltaTime seconds (already scaled by time scale and the
    // animator's speed; 0 while paused): read parameters, pose, report root motion.
    virtual void Evaluate(Animator& animator, float deltaTime, RootMotion& rootMotion) = 0;
};
