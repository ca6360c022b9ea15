#pragma once
// The cat's animation controller: reads the parameters the body driver and the
// behaviour states write and turns them into a pose of the procedural rig and
// the root motion that carries the cat.
//
//   "vertical_speed"  speed class 1 slow walk, 2 walk, 4 run, -2.5 a step back;
//                     a walk or a run cycle whose root motion moves the cat
//   "cat_state"       0 stalking crouch .. 1 standing .. 2 tensed to jump
//   "turn_speed", "turn_head_weight"   lean into turns, look where it goes
//   "is_sit" 1|2, "is_lying", "is_waitting", "is_playing" 1|2|4, "is_lost",
//   "is_listening"    the special poses, blended in and out
//   "now_jump", "now_jumpUp_low", "now_jumpUp", "now_jumpDown"
//                     on their rising edge: the jump onto a middle-height object,
//                     the climb onto a low or a normal high platform, the drop
//                     to the floor; each carries the cat by root motion (the
//                     driver switches gravity off meanwhile) and runs to its end
//
//   animator->SetController(std::make_unique<CatBodyAnimator>());
//
// Besides the bones it moves each leg constraint's goal to where the animated
// paw is, offset by how far the body driver lifted that leg's foot target above
// its rest height, so a planted paw follows both the gait and the ground.
#include "content/cat/CatPose.h"
#include "content/cat/CatRig.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DeferredRotation.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include <array>

class InversePointMap;

class CatBodyAnimator : public AnimatorController, private DeferredRotation {
public:
    ~CatBodyAnimator() override;

    enum class Jump { None, OntoMiddle, ClimbLow, Climb, Drop };

    // Metres per second of root motion for a value of "vertical_speed".
    static float SpeedForClass(float speedClass);
    // How long each jump runs, and how far it carries the cat: forward and up
    // (negative for down) in the cat's own axes over the whole jump.
    static float JumpDuration(Jump jump);
    static Vector3 JumpTravel(Jump jump);

    Jump activeJump() const { return _jump; }
    float jumpTime() const { return _jumpTime; }
    float gaitPhase() const { return _phase; }

    std::vector<AnimatorControllerParameter> Parameters() const override;
    void Bind(Animator& animator) override;
    void Evaluate(Animator& animator, float deltaTime, RootMotion& rootMotion) override;

private:
    struct Weights {
        float sit1 = 0, sit2 = 0, lie = 0, wait = 0, play1 = 0, play2 = 0, play4 = 0, lost = 0, listen = 0;
    };

    void UpdateWeights(Animator& animator, float dt);
    void StartJumps(Animator& animator);
    CatPose Compose(Animator& animator, float speedClass);
    CatPose Locomotion(float speedClass) const;
    CatPose JumpPose(const CatPose& base) const;
    static Vector3 JumpOffset(Jump jump, float t); // root travel from the start of the jump
    void Apply(const CatPose& pose);
    // A bone's turn from euler angles, as last given by Turn.
    struct KeptTurn {
        Vector3 euler;
        Quaternion stored; // what the bone held right after
        bool valid = false;
    };
    // Gives `bone` the turn of `euler` unless it holds exactly that already;
    // true when it was given. Only for a bone whose own or a parent's pose was
    // written earlier this frame, so that it counts as changed either way.
    static bool Turn(Transform& bone, const Vector3& euler, KeptTurn& kept);
    // Defers the turn of an ear or a tail segment to LocalRotation(key).
    // underBody: the bone hangs below the body bone by the rig's own chain,
    // and the body's pose was written earlier this frame.
    void Defer(Transform& bone, int key, bool underBody);
    // bodyPitch: the body bone's pitch in degrees, -180..180.
    void SolveLeg(int leg, const Vector3& pawInRoot, const InversePointMap& toBody, float bodyPitch,
                  float pawPitch);
    void PlaceFootGoals();
    // The turn of an ear or a tail segment for the last pose applied.
    Quaternion LocalRotation(int key) const override;
    static constexpr int kTailKey = 0;
    static constexpr int kEarKey = CatRig::kTailSegments;

    Ref<Transform> _root, _body, _torso, _neck, _head, _eyeL, _eyeR;
    std::array<Ref<Transform>, 2> _ears;
    std::array<Quaternion, 2> _earRest{};
    std::array<Ref<Transform>, CatRig::kTailSegments> _tail;
    std::array<Ref<Transform>, CatRig::kLegCount> _upper, _lower, _paw, _footTarget, _footGoal;
    Vector3 _torsoScale = Vector3::one();
    KeptTurn _bodyTurn, _neckTurn;
    float _bodyPitch = 0.0f; // the body bone's pitch in degrees, -180..180, as last turned

    // What the ears and the tail are turned from, as of the last pose applied.
    struct Shown {
        float time = 0.0f;
        std::array<Vector3, 2> earEuler{};
        float tailLift = 0.0f, tailCurl = 0.0f, tailSway = 0.0f;
    };
    Shown _shown;

    Weights _w;
    float _time = 0.0f;  // seconds of animation, for breathing, tail and ears
    float _phase = 0.0f; // gait cycle, in cycles
    float _gait = 0.0f;  // how much of the gait is shown, follows the speed
    Jump _jump = Jump::None;
    float _jumpTime = 0.0f;
    std::array<bool, 4> _jumpFlags{}; // last frame's now_jump, now_jumpUp_low, now_jumpUp, now_jumpDown
};
