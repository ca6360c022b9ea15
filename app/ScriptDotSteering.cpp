#include "app/ScriptDotSteering.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/PlayerManage/CameraManage.h"
#include <cmath>

namespace {
// The stick's reach per gesture and the aim's limit, as the laser controller applies them.
constexpr float kStickReach = 0.8f;
// A deflection at or below this on both axes reads as a released stick.
constexpr float kDeadZone = 0.001f;
// A little short of the rim, where the stick's own clamp to the unit circle would bite.
constexpr float kFullDeflection = 0.98f;
// A finger of its own, so the script's stick hand never mixes with taps and drags.
constexpr int kStickFinger = 7301;
// How near its point a dot must land to count as landing there.
constexpr float kLandingSlack = 0.15f;
// How far the step may shift its aim from the goal to make up for where the dot lands.
constexpr float kMaxCorrection = 1.0f;
// How long a dot landing short of a floor goal goes unnoticed (seconds).
constexpr double kNoticeShortLanding = 0.5;

// The offsets along the view's right and up axes that aim at `point`.
bool AimOffset(const Transform& view, const Vector3& point, Vector2& out) {
    const Vector3 d = point - view.position();
    const float ahead = Vector3::Dot(d, view.forward());
    if (ahead <= 1e-4f) return false;
    out = {Vector3::Dot(d, view.right()) / ahead, Vector3::Dot(d, view.up()) / ahead};
    const float limit = kStickReach + 1e-4f;
    return std::fabs(out.x) <= limit && std::fabs(out.y) <= limit;
}

bool OffsetFor(player::CameraManage& laser, const Vector3& point, Vector2& out) {
    return AimOffset(*laser.cam->transform(), point, out);
}
} // namespace

bool DotTarget::Resolve(Vector3& out, std::string& error) const {
    if (objectName.empty()) {
        out = point;
        return true;
    }
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        error = Str("there is no active object \"", objectName, "\"");
        return false;
    }
    out = go->transform()->position() + go->transform()->rotation() * offset;
    return true;
}

bool ScriptSteps::ReadTarget(const Json& value, const std::string& kind, bool byName, DotTarget& out,
                             std::string& error) {
    if (byName && value.is_string()) {
        out.objectName = value.get<std::string>();
        if (!out.objectName.empty()) return true;
        error = Str("\"", kind, "\" needs the name of an object");
        return false;
    }
    if (value.is_object()) {
        if (!value.contains("at") || !value["at"].is_string()) {
            error = Str("\"", kind, "\" needs \"at\": the name of an object");
            return false;
        }
        out.objectName = value["at"].get<std::string>();
        if (value.contains("offset") && !ReadVector(value["offset"], out.offset)) {
            error = "\"offset\" must be [x, y, z]";
            return false;
        }
        return true;
    }
    if (ReadVector(value, out.point)) return true;
    error = Str("\"", kind, "\" must be ", byName ? "NAME, " : "",
                "[x, y, z] or {\"at\": NAME, \"offset\": [x, y, z]}");
    return false;
}

bool ScriptSteps::StickReaches(const Transform& view, const Vector3& point) {
    Vector2 unused;
    return AimOffset(view, point, unused);
}

bool ScriptSteps::CameraPutsDotAt(const Vector3& point, bool anyCamera) {
    const player::CameraManage* laser = player::CameraManage::Instance.get();
    if (!laser || !laser->cam) return true;
    if (!anyCamera) return DotLandsAt(*laser->cam->transform(), point);
    for (const Ref<GameObject>& pose : laser->cameras)
        if (pose && !laser->IsJammed(pose.get()) && DotLandsAt(*pose->transform(), point)) return true;
    return false;
}

bool ScriptSteps::DotLandsAt(const Transform& view, const Vector3& point) {
    if (!StickReaches(view, point)) return false;
    const Vector3 d = point - view.position();
    const float distance = d.magnitude();
    if (distance < 1e-4f) return false;
    RaycastHit hit;
    // As the laser casts its beam.
    const uint32_t laserMask = ~LayerMask::GetMask({"Dot", "SP2Wall"});
    if (!Physics::Raycast(view.position(), d / distance, hit, distance + kLandingSlack, laserMask))
        return false;
    return Vector3::Distance(hit.point, point) <= kLandingSlack;
}

bool ScriptSteps::ReadVector(const Json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (const Json& v : value)
        if (!v.is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

bool ScriptSteps::ReadSteering(const Json& step, const std::string& kind, DotSteeringStep::Options& options,
                               std::string& error) {
    if (!ReadNumber(step, "speed", options.speed, error, false) ||
        !ReadNumber(step, "timeout", options.timeout, error, false))
        return false;
    if (options.speed < 0.0 || options.timeout <= 0.0 || options.timeout > kLongestSeconds) {
        error = Str("\"speed\" must not be negative and \"timeout\" from 0 to ", kLongestSeconds, " seconds");
        return false;
    }
    if (auto camera = step.find("camera"); camera != step.end()) {
        if (*camera != "auto") {
            error = Str("\"camera\" on a \"", kind, "\" step takes \"auto\"");
            return false;
        }
        options.autoCamera = true;
    }
    return true;
}

void DotSteeringStep::Begin(ScriptContext& c) {
    _start = c.elapsed;
    _landsShortSince = c.elapsed;
    _switches = 0;
    RestartAim();
}

StepStatus DotSteeringStep::Tick(ScriptContext& c) {
    player::CameraManage* laser = player::CameraManage::Instance.get();
    if (!laser || !laser->redDot || !laser->cam) return Fail(c, "the scene has no laser to steer");
    // A script's first steps come before the scene's first frame, where the laser takes its first camera.
    if (!laser->hasStarted()) return StepStatus::Running;
    if (_switch) {
        const StepStatus status = _switch->Tick(c);
        if (status == StepStatus::Running) return status;
        _switch->End(c);
        _switch.reset();
        if (status == StepStatus::Failed) return status;
        ++_switches;
        RestartAim();
    }
    Vector3 goal;
    std::string error;
    if (!Goal(goal, error)) return Fail(c, error);
    Vector2 unused;
    const bool aims = OffsetFor(*laser, goal, unused);
    if (!aims || LandsShortTooLong(*laser, goal, c.elapsed)) {
        if (!_options.autoCamera) {
            if (!aims) return Fail(c, Str("the active camera cannot aim at ", goal));
        } else {
            // A camera that aims but whose dot lands short is given up only for one whose dot lands there.
            const int presses = PressesToACameraThatAims(*laser, goal, aims);
            // A goal that keeps moving out of each view reached gives up after two rounds.
            const bool rounds = _switches >= 2 * laser->cameras.size();
            if (presses != 0 && !rounds) return SwitchCamera(c, presses > 0);
            if (!aims)
                return Fail(c, Str("no camera can aim at ", goal, " (", laser->cameras.size(), " cameras)"));
        }
    }
    _switches = 0;

    const Vector3 dot = laser->redDot->transform()->position();
    if (_started && Finished(dot, goal, _aimReached)) return StepStatus::Done;
    if (c.elapsed - _start >= _options.timeout) return Fail(c, TooLate(dot, goal));
    Joystick* stick = laser->joystick.get();
    if (!stick || !stick->isActiveAndEnabled())
        return Fail(c, "the laser stick is not on screen (is the laser off?)");

    const double speed = _options.speed;
    if (!_started) {
        _started = true;
        _aim = speed > 0.0 ? dot : goal;
    }
    if (_options.correct && _aimReached && _settled) {
        Vector3 miss = goal - dot;
        miss.y = 0.0f;
        _correction = Vector3::ClampMagnitude(_correction + miss, kMaxCorrection);
    }
    _settled = false;
    const Vector3 aimTarget = goal + _correction;
    _aim = speed > 0.0 ? Vector3::MoveTowards(_aim, aimTarget, static_cast<float>(speed) * c.dt) : aimTarget;
    _aimReached = Vector3::Distance(_aim, aimTarget) < 1e-4f;

    if (_releasing) {
        // The stick rests for a frame, which commits the offset the gesture reached.
        _releasing = false;
        return StepStatus::Running;
    }
    if (_releaseNext) {
        _releaseNext = false;
        Release();
        _releasing = true;
        return StepStatus::Running;
    }
    Vector2 wanted;
    if (!OffsetFor(*laser, _aim, wanted)) {
        // The aim started from a dot the camera cannot see (or a correction took it
        // out of reach): go for the goal itself.
        _aim = goal;
        _correction = Vector3::zero();
        OffsetFor(*laser, _aim, wanted);
    }
    Vector2 deflection = (wanted - laser->restingOffset()) / kStickReach;
    if (deflection.magnitude() > kFullDeflection) {
        // Beyond one gesture: as far as the stick goes, let go, grip again.
        Hold(*stick, deflection.normalized() * kFullDeflection);
        _releaseNext = true;
        return StepStatus::Running;
    }
    if (std::fabs(deflection.x) <= 2 * kDeadZone && std::fabs(deflection.y) <= 2 * kDeadZone) {
        // Aimed already from the rest position, but the aim itself was reset (the
        // laser was switched on): the smallest deflection that counts re-applies it.
        deflection.x = deflection.x < 0 ? -2 * kDeadZone : 2 * kDeadZone;
    }
    Hold(*stick, deflection);
    // After this frame the dot shows where this aim lands.
    _settled = _aimReached;
    return StepStatus::Running;
}

void DotSteeringStep::End(ScriptContext& c) {
    if (_switch) _switch->End(c);
    _switch.reset();
    Release();
}

// Whether the dot, aimed at a floor goal, has landed on something before it (a doll,
// the cat's back) for longer than a player takes to notice.
bool DotSteeringStep::LandsShortTooLong(const player::CameraManage& laser, const Vector3& goal, double now) {
    if (!_options.landing || ScriptSteps::DotLandsAt(*laser.cam->transform(), goal)) {
        _landsShortSince = now;
        return false;
    }
    return now - _landsShortSince >= kNoticeShortLanding;
}

// The presses of the next-camera (positive) or previous-camera (negative) button that
// bring a camera position whose stick aims at `goal` (never one whose picture is jammed:
// the player sees nothing there), going round by the next button;
// 0 for none. For a floor goal, the fewest presses either way to one whose dot lands
// there, else (unless `landingOnly`) to one whose stick aims there.
int DotSteeringStep::PressesToACameraThatAims(const player::CameraManage& laser, const Vector3& goal,
                                              bool landingOnly) const {
    const int count = static_cast<int>(laser.cameras.size());
    const int active = laser.cameraIndex();
    for (bool landing : {true, false}) {
        if (landing ? !_options.landing : landingOnly) continue;
        for (int presses = 1; presses < count; ++presses)
            for (int way : {1, -1}) {
                if (way < 0 && !_options.landing) continue;
                const GameObject* pose =
                    laser.cameras[static_cast<size_t>(((active + way * presses) % count + count) % count)]
                        .get();
                if (pose && !laser.IsJammed(pose) &&
                    (landing ? ScriptSteps::DotLandsAt(*pose->transform(), goal)
                             : ScriptSteps::StickReaches(*pose->transform(), goal)))
                    return way * presses;
            }
    }
    return 0;
}

// Lets go of the stick and presses the next-camera (or previous-camera) button through the "camera" step.
StepStatus DotSteeringStep::SwitchCamera(ScriptContext& c, bool next) {
    Release();
    std::string error;
    _switch = ScriptSteps::Make("camera", Json{{"camera", next ? "next" : "prev"}}, error);
    if (!_switch) return Fail(c, error);
    _switch->description = description;
    _switch->Begin(c);
    return StepStatus::Running;
}

// A new camera gives a new view: the aim starts again from where the dot is now.
void DotSteeringStep::RestartAim() {
    _started = false;
    _aimReached = false;
    _settled = false;
    _releaseNext = false;
    _releasing = false;
    _correction = Vector3::zero();
}

void DotSteeringStep::Hold(Joystick& stick, Vector2 deflection) {
    const Vector2 at = stick.ScreenCenter() + deflection * stick.ScreenRadius();
    Input& input = Input::Instance();
    if (!_holding)
        input.PointerDown(kStickFinger, at);
    else
        input.PointerMove(kStickFinger, at);
    _holding = true;
    _finger = at;
}

void DotSteeringStep::Release() {
    if (!_holding) return;
    if (Engine::CurrentOrNull()) Input::Instance().PointerUp(kStickFinger, _finger);
    _holding = false;
}

StepStatus DotSteeringStep::Fail(ScriptContext& c, const std::string& why) {
    c.failure = why;
    return StepStatus::Failed;
}
