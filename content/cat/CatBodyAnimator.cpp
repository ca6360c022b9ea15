#include "content/cat/CatBodyAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/core/FloatBits.h"
#include "engine/core/InversePointMap.h"
#include "engine/math/EulerTurn.h"
#include "engine/math/Mathf.h"
#include "game/Cat/CatParameterIds.h"
#include <cmath>
#include <string>

namespace {
using Param = AnimatorControllerParameterType;
constexpr float kTwoPi = 2.0f * Mathf::PI;

// Root motion for the speed classes, metres per second: a slow prowl, a walk,
// a trot-run a house cat keeps up across a room, and a careful step back.
struct SpeedKey {
    float speedClass, metres;
};
constexpr SpeedKey kSpeeds[] = {{-2.5f, -0.14f}, {0.0f, 0.0f}, {1.0f, 0.22f}, {2.0f, 0.45f}, {4.0f, 1.3f}};

// Seconds for a special pose to blend in or out.
constexpr float kPoseBlend = 0.25f;
constexpr float kGaitBlend = 0.12f;
// A root that stands still still presses this much into the ground per frame,
// so the character mover keeps reporting ground under it.
constexpr float kStickToGround = 0.002f;
// The foot goals follow the driver's foot targets only this far off their rest
// height: mid-jump the foot rays see the floor far below.
constexpr float kGoalDown = 0.06f;
constexpr float kGoalUp = 0.08f;

float Frac(float x) {
    return x - std::floor(x);
}
float EaseOut(float s) {
    s = Mathf::Clamp01(s);
    return 1.0f - (1.0f - s) * (1.0f - s);
}
float EaseInOut(float s) {
    return Mathf::SmoothStep(0.0f, 1.0f, s);
}
// 0 before a, 1 after b, smooth between.
float Window(float t, float a, float b) {
    return b > a ? Mathf::Clamp01((t - a) / (b - a)) : (t >= a ? 1.0f : 0.0f);
}
// The share of the way to its target a value eased over `seconds` covers in dt.
float ApproachShare(float dt, float seconds) {
    return 1.0f - std::exp(-dt / seconds);
}
float Approach(float current, float target, float share) {
    return current + (target - current) * share;
}
Vector3 Paw(int leg, float dy = 0.0f, float dz = 0.0f, float dx = 0.0f) {
    return CatRig::RestPaw(leg) + Vector3(dx, dy, dz);
}
} // namespace

float CatBodyAnimator::SpeedForClass(float speedClass) {
    const int n = static_cast<int>(sizeof(kSpeeds) / sizeof(kSpeeds[0]));
    if (speedClass <= kSpeeds[0].speedClass) return kSpeeds[0].metres;
    for (int i = 1; i < n; ++i) {
        if (speedClass <= kSpeeds[i].speedClass) {
            const SpeedKey& a = kSpeeds[i - 1];
            const SpeedKey& b = kSpeeds[i];
            return a.metres +
                   (b.metres - a.metres) * (speedClass - a.speedClass) / (b.speedClass - a.speedClass);
        }
    }
    return kSpeeds[n - 1].metres;
}

float CatBodyAnimator::JumpDuration(Jump jump) {
    switch (jump) {
    case Jump::OntoMiddle:
        return 0.9f;
    case Jump::ClimbLow:
    case Jump::Climb:
        return 1.3f;
    case Jump::Drop:
        return 1.05f;
    case Jump::None:
        break;
    }
    return 0.0f;
}

Vector3 CatBodyAnimator::JumpTravel(Jump jump) {
    return JumpOffset(jump, JumpDuration(jump));
}

// Root travel since the start of a jump, in the cat's own axes. Every jump ends
// by pressing down further than it needs: the character mover stops it on the
// surface, so the cat lands whatever the exact height was.
Vector3 CatBodyAnimator::JumpOffset(Jump jump, float t) {
    switch (jump) {
    case Jump::OntoMiddle: {
        // The driver turns gravity upward while the jump ray sees the object, so
        // the landing presses down hard enough to meet the top all the same.
        const float rise = 0.45f, reach = 0.42f;
        const float air = Window(t, 0.25f, 0.6f), land = Window(t, 0.6f, 0.9f);
        return {0, rise * EaseOut(air) - 0.7f * land, reach * air + 0.05f * land};
    }
    case Jump::ClimbLow:
    case Jump::Climb: {
        // Made for platforms 0.75 and 1.0 high, with a little to spare.
        const float rise = (jump == Jump::ClimbLow ? 0.75f : 1.0f) + 0.1f;
        const float up = Window(t, 0.3f, 0.75f), pull = Window(t, 0.75f, 1.05f),
                    settle = Window(t, 1.05f, 1.3f);
        return {0, rise * EaseOut(up) - 0.3f * settle, 0.1f * up + 0.42f * EaseInOut(pull) + 0.04f * settle};
    }
    case Jump::Drop: {
        const float leap = Window(t, 0.2f, 0.45f), fall = Window(t, 0.45f, 0.8f),
                    land = Window(t, 0.8f, 1.05f);
        return {0, 0.03f * std::sin(Mathf::PI * leap) - 1.5f * fall * fall - 0.1f * land,
                0.5f * EaseInOut(leap) + 0.08f * fall};
    }
    case Jump::None:
        break;
    }
    return Vector3::zero();
}

std::vector<AnimatorControllerParameter> CatBodyAnimator::Parameters() const {
    return {
        {"cat_state", Param::Float, 1.0f},
        {"vertical_speed", Param::Float},
        {"turn_speed", Param::Float},
        {"turn_head_weight", Param::Float},
        {"is_listening", Param::Bool},
        // The states write it through startLost/stopLost as a whole number.
        {"is_lost", Param::Int},
        {"is_waitting", Param::Bool},
        {"is_playing", Param::Int},
        {"is_sit", Param::Int},
        {"is_lying", Param::Int},
        {"now_jump", Param::Bool},
        {"now_jumpUp", Param::Bool},
        {"now_jumpUp_low", Param::Bool},
        {"now_jumpDown", Param::Bool},
    };
}

void CatBodyAnimator::Bind(Animator& animator) {
    Transform* root = animator.transform();
    _root = root;
    _body = root->Find(CatRig::kBody);
    _torso = root->Find(CatRig::kTorso);
    _neck = root->Find(CatRig::kNeck);
    _head = root->Find(CatRig::kHead);
    _eyeL = root->Find(CatRig::kEyeLeft);
    _eyeR = root->Find(CatRig::kEyeRight);
    _ears = {root->Find(CatRig::kEarLeft), root->Find(CatRig::kEarRight)};
    for (size_t i = 0; i < _ears.size(); ++i)
        if (_ears[i]) _earRest[i] = _ears[i]->localRotation();
    if (_torso) _torsoScale = _torso->localScale();
    Transform* tail = _body ? _body->Find("tail0") : nullptr;
    for (int s = 0; s < CatRig::kTailSegments; ++s) {
        _tail[static_cast<size_t>(s)] = tail;
        tail = tail ? tail->Find("tail" + std::to_string(s + 1)) : nullptr;
    }
    for (int leg = 0; leg < CatRig::kLegCount; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        const std::string n = CatRig::kLegNames[i];
        _upper[i] = _body ? _body->Find("leg" + n) : nullptr;
        _lower[i] = _upper[i] ? _upper[i]->Find("leg" + n + "_lower") : nullptr;
        _paw[i] = _lower[i] ? _lower[i]->Find("paw" + n) : nullptr;
        _footTarget[i] = root->Find("footTarget" + n);
        _footGoal[i] = root->Find("footGoal" + n);
    }
}

void CatBodyAnimator::UpdateWeights(Animator& animator, float dt) {
    if (dt <= 0.0f) return; // no time passed: every weight stays
    const int sit = animator.GetInteger(Cat::ParameterIds().isSit);
    const int play = animator.GetInteger(Cat::ParameterIds().isPlaying);
    // Every pose blends over the same time: one share for them all.
    const float share = ApproachShare(dt, kPoseBlend);
    auto blend = [share](float& w, bool on) { w = Approach(w, on ? 1.0f : 0.0f, share); };
    blend(_w.sit1, sit == 1 || sit > 2);
    blend(_w.sit2, sit == 2);
    blend(_w.lie, animator.GetInteger(Cat::ParameterIds().isLying) > 0);
    blend(_w.wait, animator.GetBool(Cat::ParameterIds().isWaitting));
    blend(_w.play1, play == 1 || play == 3 || play > 4);
    blend(_w.play2, play == 2);
    blend(_w.play4, play == 4);
    blend(_w.lost, animator.GetInteger(Cat::ParameterIds().isLost) != 0);
    blend(_w.listen, animator.GetBool(Cat::ParameterIds().isListening));
}

void CatBodyAnimator::StartJumps(Animator& animator) {
    const std::array<bool, 4> now = {
        animator.GetBool(Cat::ParameterIds().nowJump), animator.GetBool(Cat::ParameterIds().nowJumpUpLow),
        animator.GetBool(Cat::ParameterIds().nowJumpUp), animator.GetBool(Cat::ParameterIds().nowJumpDown)};
    if (_jump == Jump::None) {
        // A flag that stays up (a climb ray that keeps seeing its platform)
        // starts one jump, not one per frame.
        if (now[3] && !_jumpFlags[3])
            _jump = Jump::Drop;
        else if (now[2] && !_jumpFlags[2])
            _jump = Jump::Climb;
        else if (now[1] && !_jumpFlags[1])
            _jump = Jump::ClimbLow;
        else if (now[0] && !_jumpFlags[0])
            _jump = Jump::OntoMiddle;
        if (_jump != Jump::None) _jumpTime = 0.0f;
    }
    _jumpFlags = now;
}

void CatBodyAnimator::Evaluate(Animator& animator, float dt, RootMotion& rootMotion) {
    _time += dt;
    UpdateWeights(animator, dt);
    StartJumps(animator);

    const float speedClass = animator.GetFloat(Cat::ParameterIds().verticalSpeed);
    const float metres = SpeedForClass(speedClass);
    const float posed =
        Mathf::Clamp01(Mathf::Max(Mathf::Max(_w.sit1 + _w.sit2, _w.lie),
                                  Mathf::Max(_w.wait, Mathf::Max(_w.lost, _w.play1 + _w.play2 + _w.play4))));
    // A special pose holds the cat where it is; only the step back moves it.
    float travel = metres >= 0.0f ? 1.0f - posed : 1.0f;
    if (_jump != Jump::None) travel = 0.0f;
    const float shown = Mathf::Clamp01(std::fabs(metres) / 0.08f) * travel;
    if (dt > 0.0f) _gait = Approach(_gait, shown, ApproachShare(dt, kGaitBlend));
    const float runBlend = Mathf::Clamp01((speedClass - 2.0f) * 0.5f);
    const float stride = Mathf::Lerp(0.26f, 0.6f, runBlend);
    _phase = Frac(_phase + metres * travel / stride * dt);

    Vector3 motion(0.0f, 0.0f, metres * travel * dt);
    if (_jump != Jump::None) {
        const float duration = JumpDuration(_jump);
        const float t1 = Mathf::Min(_jumpTime + dt, duration);
        motion = JumpOffset(_jump, t1) - JumpOffset(_jump, _jumpTime);
        _jumpTime = t1;
    } else {
        motion.y -= kStickToGround;
    }

    CatPose pose = Compose(animator, speedClass);
    Apply(pose);
    PlaceFootGoals();

    if (_jump != Jump::None && _jumpTime >= JumpDuration(_jump)) {
        _jump = Jump::None;
        _jumpTime = 0.0f;
    }
    rootMotion.deltaPosition = motion;
}

CatPose CatBodyAnimator::Locomotion(float speedClass) const {
    CatPose p;
    const float runBlend = Mathf::Clamp01((speedClass - 2.0f) * 0.5f);
    const float t = _time;
    // Standing: a lazy tail, the head glancing about.
    p.tailLift = 35.0f;
    p.tailCurl = 7.0f;
    p.tailSway = 14.0f * std::sin(t * 0.9f) + 5.0f * std::sin(t * 2.3f);
    p.headEuler = {6.0f + 3.0f * std::sin(t * 0.5f), 9.0f * std::sin(t * 0.37f) + 4.0f * std::sin(t * 1.13f),
                   0.0f};
    p.earEuler[0] = {0, 0, 0};
    p.earEuler[1] = {0, 0, 0};
    if (_gait <= 0.001f) return p;

    // Lateral-sequence walk blending into a bounding run.
    static constexpr std::array<float, 4> kWalkPhase = {0.25f, 0.75f, 0.0f, 0.5f};
    static constexpr std::array<float, 4> kRunPhase = {0.55f, 0.65f, 0.0f, 0.1f};
    const float duty = Mathf::Lerp(0.62f, 0.4f, runBlend);
    const float stride = Mathf::Lerp(0.26f, 0.6f, runBlend);
    const float reach = stride * duty;
    const float lift = Mathf::Lerp(0.035f, 0.07f, runBlend);
    for (int leg = 0; leg < CatRig::kLegCount; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        const float q = Frac(_phase + Mathf::Lerp(kWalkPhase[i], kRunPhase[i], runBlend));
        float dz, dy;
        if (q < duty) {
            dz = reach * (0.5f - q / duty);
            dy = 0.0f;
        } else {
            const float s = (q - duty) / (1.0f - duty);
            dz = reach * (-0.5f + EaseInOut(s));
            dy = lift * std::sin(Mathf::PI * s);
        }
        p.paws[i] = Paw(leg, dy * _gait, dz * _gait);
    }
    const float cycle = _phase * kTwoPi;
    const float sinCycle = std::sin(cycle);
    const float walkBob = -0.004f * std::cos(2.0f * cycle);
    const float runBob = 0.014f * sinCycle;
    p.bodyHeight += (Mathf::Lerp(walkBob, runBob, runBlend) - 0.012f * runBlend) * _gait;
    p.bodyEuler.x =
        (5.0f * std::sin(cycle + 1.2f) * runBlend + 1.5f * std::sin(2.0f * cycle) * (1.0f - runBlend)) *
        _gait;
    p.bodyEuler.z = 2.0f * sinCycle * (1.0f - runBlend) * _gait;
    // The head stays steady while the body rocks.
    p.neckEuler.x = -p.bodyEuler.x * 0.8f - 8.0f * runBlend * _gait;
    // Walking the tail goes up like a question mark; running it streams behind.
    p.tailLift = Mathf::Lerp(p.tailLift, Mathf::Lerp(60.0f, 8.0f, runBlend), _gait);
    p.tailCurl = Mathf::Lerp(p.tailCurl, Mathf::Lerp(5.0f, 1.0f, runBlend), _gait);
    p.tailSway = Mathf::Lerp(p.tailSway, 8.0f * sinCycle, _gait);
    p.headEuler.y *= 1.0f - 0.7f * _gait;
    p.earEuler[0].x = p.earEuler[1].x = -6.0f * runBlend * _gait; // ears back into the wind
    return p;
}

CatPose CatBodyAnimator::Compose(Animator& animator, float speedClass) {
    const float t = _time;
    CatPose base = Locomotion(speedClass);

    // Posture value: 0 a stalking crouch, 1 standing, 2 tensed to spring.
    const float state = animator.GetFloat(Cat::ParameterIds().catState);
    const float crouch = Mathf::Clamp01(1.0f - state);
    const float tension = Mathf::Clamp01(state - 1.0f);
    if (crouch > 0.0f || tension > 0.0f) {
        CatPose low = base;
        low.bodyHeight -= 0.06f * crouch + 0.035f * tension;
        low.bodyEuler.x += 6.0f * crouch - 4.0f * tension;
        low.neckEuler.x += 18.0f * crouch;
        low.tailLift = Mathf::Lerp(base.tailLift, 2.0f, Mathf::Max(crouch, tension));
        low.tailCurl = Mathf::Lerp(base.tailCurl, 1.5f, Mathf::Max(crouch, tension));
        base = low;
    }

    // Turning: the body leans into the turn and the head looks where it goes, as
    // far as it goes: a standing cat's steering point is only where its last walk
    // led, and its eyes would stay turned away from what lies ahead of it.
    const float turn = Mathf::Clamp(animator.GetFloat(Cat::ParameterIds().turnSpeed), -Mathf::PI, Mathf::PI);
    const float lookTurn = animator.GetFloat(Cat::ParameterIds().turnHeadWeight);
    base.neckEuler.y += Mathf::Clamp(turn * 12.0f, -20.0f, 20.0f) * _gait;
    base.bodyEuler.z -= Mathf::Clamp(turn * 4.0f, -6.0f, 6.0f) * _gait;
    base.headEuler.y += lookTurn * 45.0f * _gait;
    base.tailSway -= turn * 6.0f;

    if (_w.listen > 0.001f) {
        CatPose p = base;
        p.earEuler[0] = {-18.0f, 0, -10.0f + 6.0f * std::sin(t * 3.1f)};
        p.earEuler[1] = {-18.0f, 0, 10.0f + 6.0f * std::sin(t * 2.7f + 1.0f)};
        p.headEuler.z = 14.0f * std::sin(t * 0.6f);
        p.neckEuler.x -= 12.0f;
        base = CatPose::Lerp(base, p, _w.listen);
    }
    if (_w.lost > 0.001f) {
        CatPose p = base;
        p.bodyHeight -= 0.01f;
        p.headEuler = {6.0f, 38.0f * std::sin(t * kTwoPi * 0.42f), 8.0f * std::sin(t * 1.3f)};
        p.earEuler[0] = {10.0f, 0, 28.0f};
        p.earEuler[1] = {10.0f, 0, -28.0f};
        p.tailLift = 4.0f;
        p.tailCurl = 2.0f;
        p.tailSway = 20.0f * std::sin(t * 1.1f);
        base = CatPose::Lerp(base, p, _w.lost);
    }
    if (_w.wait > 0.001f) {
        // Crouched and watching, the tail tip twitching, now and then a wiggle of the rear.
        CatPose p = base;
        p.bodyHeight = 0.15f;
        p.bodyEuler = {9.0f, 0, 0};
        const float wigglePhase = std::fmod(t, 3.4f);
        const float wiggle = Window(wigglePhase, 2.6f, 2.7f) * (1.0f - Window(wigglePhase, 3.2f, 3.4f));
        p.bodyEuler.y = 5.0f * std::sin(t * 17.0f) * wiggle;
        p.neckEuler = {-4.0f, 0, 0};
        p.paws[2] = Paw(2, 0, 0.035f);
        p.paws[3] = Paw(3, 0, 0.035f);
        p.tailLift = 2.0f;
        p.tailCurl = 1.0f;
        p.tailSway = 18.0f * std::sin(t * 7.0f);
        p.earEuler[0] = {-12.0f, 0, 0};
        p.earEuler[1] = {-12.0f, 0, 0};
        base = CatPose::Lerp(base, p, _w.wait);
    }
    if (_w.play1 > 0.001f) {
        // Batting at something on the floor: front down, paws taking turns.
        CatPose p = base;
        p.bodyHeight = 0.16f;
        p.bodyEuler = {13.0f, 0, 0};
        p.neckEuler = {16.0f, 0, 0};
        const float batSin = std::sin(t * kTwoPi * 1.7f);
        p.paws[0] = Paw(0, 0.055f * Mathf::Max(0.0f, batSin), 0.09f + 0.04f * batSin);
        p.paws[1] = Paw(1, 0.055f * Mathf::Max(0.0f, -batSin), 0.09f - 0.04f * batSin);
        p.paws[2] = Paw(2, 0, 0.04f);
        p.paws[3] = Paw(3, 0, 0.04f);
        p.tailLift = 10.0f;
        p.tailSway = 25.0f * std::sin(t * 5.0f);
        base = CatPose::Lerp(base, p, _w.play1);
    }
    if (_w.play2 > 0.001f) {
        // Up on the haunches, swiping with both paws.
        CatPose p = base;
        p.bodyHeight = 0.17f;
        p.bodyForward = -0.03f;
        p.bodyEuler = {-34.0f, 0, 0};
        p.neckEuler = {22.0f, 0, 0};
        const float swipe = t * kTwoPi * 2.2f;
        const float swipeSin = std::sin(swipe), swipeCos = std::cos(swipe);
        p.paws[0] = {-0.045f, 0.22f + 0.04f * swipeSin, 0.17f + 0.05f * swipeCos};
        p.paws[1] = {0.045f, 0.22f - 0.04f * swipeSin, 0.17f - 0.05f * swipeCos};
        p.paws[2] = Paw(2, 0, 0.05f);
        p.paws[3] = Paw(3, 0, 0.05f);
        p.tailLift = -5.0f;
        p.tailCurl = 3.0f;
        p.tailSway = 30.0f * std::sin(t * 3.0f);
        base = CatPose::Lerp(base, p, _w.play2);
    }
    if (_w.play4 > 0.001f) {
        // Reaching up to something at eye height.
        CatPose p = base;
        p.bodyHeight = 0.18f;
        p.bodyForward = -0.05f;
        p.bodyEuler = {-50.0f, 0, 0};
        p.neckEuler = {30.0f, 0, 0};
        const float reachUp = t * kTwoPi * 1.4f;
        p.paws[0] = {-0.04f, 0.3f + 0.05f * std::sin(reachUp), 0.16f};
        p.paws[1] = {0.04f, 0.3f + 0.05f * std::sin(reachUp + Mathf::PI), 0.16f};
        p.paws[2] = Paw(2, 0, 0.07f);
        p.paws[3] = Paw(3, 0, 0.07f);
        p.tailLift = -12.0f;
        p.tailCurl = 4.0f;
        base = CatPose::Lerp(base, p, _w.play4);
    }
    if (_w.sit1 > 0.001f || _w.sit2 > 0.001f) {
        CatPose sit = base;
        sit.bodyHeight = 0.15f;
        sit.bodyForward = 0.0f;
        sit.bodyEuler = {-24.0f, 0, 0};
        sit.neckEuler = {10.0f, 0, 0};
        sit.headEuler.x = 16.0f;
        sit.paws[0] = {-0.035f, CatRig::kPawHeight, 0.135f};
        sit.paws[1] = {0.035f, CatRig::kPawHeight, 0.135f};
        sit.paws[2] = {-0.06f, CatRig::kPawHeight, -0.03f};
        sit.paws[3] = {0.06f, CatRig::kPawHeight, -0.03f};
        // The tail wraps round on the floor, its tip flicking.
        sit.tailLift = -30.0f;
        sit.tailCurl = 3.0f;
        sit.tailSway = 55.0f + 8.0f * std::sin(t * 1.7f);
        base = CatPose::Lerp(base, sit, _w.sit1);
        if (_w.sit2 > 0.001f) {
            // Grooming: a front paw up to the mouth, licked in strokes.
            CatPose groom = sit;
            const float lick = std::sin(t * kTwoPi * 1.3f);
            groom.paws[0] = {-0.01f, 0.23f + 0.015f * lick, 0.2f};
            groom.neckEuler = {28.0f, -8.0f, 0};
            groom.headEuler = {18.0f + 8.0f * lick, -10.0f, -14.0f};
            base = CatPose::Lerp(base, groom, _w.sit2);
        }
    }
    if (_w.lie > 0.001f) {
        // Lying like a sphinx, front paws out, hind legs tucked beside.
        CatPose p = base;
        p.bodyHeight = 0.09f;
        p.bodyForward = 0.0f;
        p.bodyEuler = {0, 0, 0};
        p.neckEuler = {-4.0f, 0, 0};
        p.headEuler = {4.0f, 10.0f * std::sin(t * 0.21f), 0};
        p.paws[0] = {-0.04f, 0.025f, 0.25f};
        p.paws[1] = {0.04f, 0.025f, 0.25f};
        p.paws[2] = {-0.085f, 0.025f, -0.06f};
        p.paws[3] = {0.085f, 0.025f, -0.06f};
        p.tailLift = -34.0f;
        p.tailCurl = 2.5f;
        p.tailSway = 50.0f + 6.0f * std::sin(t * 0.8f);
        p.breath = 1.6f;
        base = CatPose::Lerp(base, p, _w.lie);
    }
    if (_jump != Jump::None) base = JumpPose(base);
    return base;
}

CatPose CatBodyAnimator::JumpPose(const CatPose& base) const {
    const float t = _jumpTime;
    const float duration = JumpDuration(_jump);
    const float envelope = Window(t, 0.0f, 0.1f) * (1.0f - Window(t, duration - 0.15f, duration));
    const bool down = _jump == Jump::Drop;
    const bool climb = _jump == Jump::Climb || _jump == Jump::ClimbLow;
    const float springAt = down ? 0.2f : (climb ? 0.3f : 0.25f);
    const float landAt = down ? 0.8f : (climb ? 1.05f : 0.6f);
    const float crouch =
        1.0f - Window(t, springAt - 0.05f, springAt + 0.05f) + Window(t, landAt - 0.05f, landAt + 0.1f);
    const float air = Window(t, springAt, springAt + 0.1f) * (1.0f - Window(t, landAt - 0.1f, landAt));

    CatPose p = base;
    // Gathered on the haunches before the spring and after landing.
    p.bodyHeight = Mathf::Lerp(base.bodyHeight, 0.13f, Mathf::Clamp01(crouch));
    p.bodyEuler = {down ? 14.0f : -8.0f, 0, 0};
    p.neckEuler = {down ? 10.0f : -10.0f, 0, 0};
    p.tailLift = 12.0f;
    p.tailCurl = 2.0f;
    p.tailSway = 0.0f;
    if (air > 0.0f) {
        // Stretched out in the air: forepaws reaching ahead, hind legs pushing back.
        CatPose flying = p;
        flying.bodyHeight = CatRig::kBodyHeight;
        flying.bodyEuler = {down ? 22.0f : (climb ? -32.0f : -12.0f), 0, 0};
        flying.paws[0] = Paw(0, down ? -0.02f : 0.1f, 0.12f);
        flying.paws[1] = Paw(1, down ? -0.02f : 0.1f, 0.14f);
        flying.paws[2] = Paw(2, 0.06f, -0.1f);
        flying.paws[3] = Paw(3, 0.06f, -0.11f);
        flying.tailLift = down ? 35.0f : 0.0f;
        flying.tailCurl = 0.5f;
        p = CatPose::Lerp(p, flying, air);
    }
    return CatPose::Lerp(base, p, envelope);
}

void CatBodyAnimator::Apply(const CatPose& pose) {
    if (!_body) return;
    const float t = _time;
    const float breathing = std::sin(t * kTwoPi / (pose.breath > 1.2f ? 2.2f : 1.5f)) * pose.breath;
    _body->SetLocalPosition({0, pose.bodyHeight + 0.002f * breathing, pose.bodyForward});
    // The body has just been moved, so it and everything below it count as
    // changed this frame whether or not their turns are given again.
    if (Turn(*_body, pose.bodyEuler, _bodyTurn)) {
        const float pitch = _body->localEulerAngles().x;
        _bodyPitch = pitch > 180.0f ? pitch - 360.0f : pitch;
    }
    if (_torso)
        _torso->SetLocalScale(
            Vector3::Scale(_torsoScale, {1.0f + 0.03f * breathing, 1.0f, 1.0f + 0.035f * breathing}));
    if (_neck) Turn(*_neck, pose.neckEuler, _neckTurn);
    if (_head) _head->SetLocalRotation(EulerTurn(pose.headEuler));

    // The ears and the tail only show: they are turned when something reads them.
    _shown = {t, pose.earEuler, pose.tailLift, pose.tailCurl, pose.tailSway};
    const bool headUnderBody =
        _head && _neck && _head->parent() == _neck.get() && _neck->parent() == _body.get();
    for (size_t i = 0; i < _ears.size(); ++i)
        if (Transform* ear = _ears[i].get())
            Defer(*ear, kEarKey + static_cast<int>(i), headUnderBody && ear->parent() == _head.get());

    // Blinks: a quick close every few seconds, half shut while lying.
    const float blinkPhase = std::fmod(t, 3.7f);
    const float blink = blinkPhase < 0.14f ? std::sin(Mathf::PI * blinkPhase / 0.14f) : 0.0f;
    const float sleepy = Mathf::Clamp01(_w.lie) * 0.5f;
    const float eyeOpen = Mathf::Max(0.08f, (1.0f - blink) * (1.0f - sleepy));
    // Open, an eye keeps its scale for seconds: like a waiting turn, one that
    // holds it already counts as changed below the moved body.
    const Vector3 eyeScale(1.0f, eyeOpen, 1.0f);
    for (Transform* eye : {_eyeL.get(), _eyeR.get()})
        if (eye && !(headUnderBody && eye->parent() == _head.get() && SameBits(eye->localScale(), eyeScale)))
            eye->SetLocalScale(eyeScale);

    const Transform* above = _body.get();
    for (int s = 0; s < CatRig::kTailSegments; ++s)
        if (Transform* seg = _tail[static_cast<size_t>(s)].get()) {
            Defer(*seg, kTailKey + s, seg->parent() == above);
            above = seg;
        }

    // Every paw undoes the body's pitch; the legs below it do not change it,
    // nor the body's pose, which is read once for the four of them.
    const InversePointMap toBody(*_body);
    for (int leg = 0; leg < CatRig::kLegCount; ++leg)
        SolveLeg(leg, pose.paws[static_cast<size_t>(leg)], toBody, _bodyPitch, 0.0f);
}

bool CatBodyAnimator::Turn(Transform& bone, const Vector3& euler, KeptTurn& kept) {
    // Standing, the body and the neck keep the same turn for many frames; the
    // quaternion, its normalising and the walk below the bone are then skipped.
    // Only when the bone still holds what that same euler gave it last time
    // (nothing else turned it meanwhile).
    if (kept.valid && SameBits(kept.euler, euler) && SameBits(kept.stored, bone.localRotation()))
        return false;
    bone.SetLocalRotation(EulerTurn(euler));
    kept = {euler, bone.localRotation(), true};
    return true;
}

void CatBodyAnimator::Defer(Transform& bone, int key, bool underBody) {
    // A bone below the body still waiting for the same turn (nothing read or
    // wrote it since an earlier frame) already counts as changed: the body
    // was moved above, with no pose read since. Deferring it again would only
    // move its own stamp, and the turn is worked out from what is shown now
    // either way.
    if (underBody && bone.RotationDeferredTo(this, key)) return;
    bone.SetLocalRotationLater(this, key);
}

CatBodyAnimator::~CatBodyAnimator() {
    // Bones still waiting for their turn get it while this can still give it.
    for (const Ref<Transform>& ear : _ears)
        if (Transform* t = ear.get()) t->localRotation();
    for (const Ref<Transform>& seg : _tail)
        if (Transform* t = seg.get()) t->localRotation();
}

Quaternion CatBodyAnimator::LocalRotation(int key) const {
    const float t = _shown.time;
    if (key >= kEarKey) {
        const size_t i = static_cast<size_t>(key - kEarKey);
        // Every few seconds one ear flicks.
        const float period = i == 0 ? 4.3f : 5.9f;
        const float flick =
            std::sin(Mathf::PI * Window(std::fmod(t + static_cast<float>(i) * 1.7f, period), 0.0f, 0.18f));
        const float side = i == 0 ? 1.0f : -1.0f;
        return _earRest[i] * EulerTurn(_shown.earEuler[i] + Vector3(-14.0f * flick, 0, 10.0f * flick * side));
    }
    const int s = key - kTailKey;
    const float n = static_cast<float>(CatRig::kTailSegments);
    const float k = static_cast<float>(s);
    // The sway travels down the tail, so the tip lags the base.
    const float wave = std::sin(t * 2.1f - k * 0.5f) * 3.0f;
    const float lift = s == 0 ? _shown.tailLift : _shown.tailCurl;
    return EulerTurn({lift, _shown.tailSway / n + wave, 0.0f});
}

// Bends one leg so its paw reaches `pawInRoot`, the middle joint behind the
// line from hip to paw, the paw kept level with the ground.
void CatBodyAnimator::SolveLeg(int leg, const Vector3& pawInRoot, const InversePointMap& toBody,
                               float bodyPitch, float pawPitch) {
    const size_t i = static_cast<size_t>(leg);
    Transform* upper = _upper[i].get();
    Transform* lower = _lower[i].get();
    Transform* paw = _paw[i].get();
    if (!upper || !lower || !_root || !_body) return;
    const float l1 = CatRig::kUpperLength[i], l2 = CatRig::kLowerLength[i];
    const Vector3 target = toBody(_root->TransformPoint(pawInRoot));
    const Vector3 d = target - upper->localPosition();
    // Sideways reach tilts the leg's plane; the bend happens within it.
    const float roll = std::atan2(d.x, Mathf::Max(1e-4f, -d.y));
    const float dy = -std::sqrt(d.x * d.x + d.y * d.y);
    const float dz = d.z;
    const float span = std::sqrt(dy * dy + dz * dz); // hip to paw within the leg's plane
    const float reach = Mathf::Clamp(span, std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    const float line = std::atan2(-dz, -dy);
    const float cosHip = Mathf::Clamp((l1 * l1 + reach * reach - l2 * l2) / (2.0f * l1 * reach), -1.0f, 1.0f);
    const float a1 = line + std::acos(cosHip);
    const float kneeY = -l1 * std::cos(a1), kneeZ = -l1 * std::sin(a1);
    const Vector3 tip = Vector3(0, dy, dz) * (reach / Mathf::Max(1e-5f, span));
    const float a2 = std::atan2(-(tip.z - kneeZ), -(tip.y - kneeY));
    upper->SetLocalRotation(Quaternion::AngleAxis(roll * Mathf::Rad2Deg, Vector3::forward()) *
                            Quaternion::AngleAxis(a1 * Mathf::Rad2Deg, Vector3::right()));
    lower->SetLocalRotation(Quaternion::AngleAxis((a2 - a1) * Mathf::Rad2Deg, Vector3::right()));
    if (paw) {
        // Undo the leg's swing and the body's pitch so the paw sole stays flat.
        paw->SetLocalRotation(
            Quaternion::AngleAxis(-a2 * Mathf::Rad2Deg - bodyPitch + pawPitch, Vector3::right()));
    }
}

void CatBodyAnimator::PlaceFootGoals() {
    if (!_root) return;
    // A goal under the root is placed in the root's frame as SetPosition would,
    // with the root's pose read once (the goals below it do not move it).
    const InversePointMap toRoot(*_root);
    for (int leg = 0; leg < CatRig::kLegCount; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        Transform* goal = _footGoal[i].get();
        Transform* paw = _paw[i].get();
        if (!goal || !paw) continue;
        Vector3 offset;
        if (Transform* target = _footTarget[i].get()) {
            const Vector3 rest = CatRig::RestPaw(leg);
            offset = target->localPosition() - Vector3(rest.x, CatRig::kFootTargetHeight, rest.z);
            offset.y = Mathf::Clamp(offset.y, -kGoalDown, kGoalUp);
        }
        const Vector3 world = paw->position() + _root->TransformVector(offset);
        if (goal->parent() == _root.get())
            goal->SetLocalPosition(toRoot(world));
        else
            goal->SetPosition(world);
    }
}
