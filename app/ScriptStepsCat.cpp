// Script steps of the laser and the cat: steer the dot with the stick, switch the
// laser and the cameras through the HUD's buttons, and wait for a state of the cat, for
// what it is after, or for it to stand up high.
// They act through the same input as a player's finger, so a script exercises the
// stick, the buttons and the aiming exactly as play does.
#include "app/ScriptStepGroups.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/CameraManage.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {
// The stick's reach per gesture and the aim's limit, as the laser controller applies them.
constexpr float kStickReach = 0.8f;
// A deflection at or below this on both axes reads as a released stick.
constexpr float kDeadZone = 0.001f;
// A little short of the rim, where the stick's own clamp to the unit circle would bite.
constexpr float kFullDeflection = 0.98f;
// A finger of its own, so the script's stick hand never mixes with taps and drags.
constexpr int kStickFinger = 7301;
constexpr double kDefaultWithin = 0.1;
// How far the step may shift its aim from the target to make up for where the dot lands.
constexpr float kMaxCorrection = 1.0f;
constexpr double kDefaultDotTimeout = 10.0;

const std::array<const char*, 9> kStateKeys = {"Idle",  "Idle1",     "Focusing", "Lost",          "Waiting",
                                               "PlayA", "Listening", "Finding",  "JumpToPlatform"};

// The first active button whose object is named `name`; the "press" step then finds it the same way.
Button* FindButton(const std::string& name) {
    for (Button* button : FindObjectsOfType<Button>())
        if (button->gameObject()->name == name) return button;
    return nullptr;
}

bool ReadVector(const Json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (const Json& v : value)
        if (!v.is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

// Where the dot is to go: a fixed point, or a point in an object's own axes.
struct DotTarget {
    Vector3 point;
    std::string objectName;
    Vector3 offset;

    bool Resolve(Vector3& out, std::string& error) const {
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
};

// Steers the dot by holding the stick as a finger would. The aim offsets follow
// from the target's direction in the camera's axes; a gesture can add at most
// kStickReach to the offset the last one left, so a long way takes several
// gestures, each ended by letting go for a frame. The dot lands on the first
// surface along the aim, which may lie a little before or beyond the target, so
// once the aim has arrived the step corrects it by what the dot missed, as a
// player's eye would. With `autoCamera` a target the active camera cannot reach
// makes the step press the HUD's next-camera button, as a player looking for a
// better view would, until a camera can reach it; it fails once every camera
// has been tried.
class DotStep : public ScriptStep {
public:
    DotStep(DotTarget target, double speed, double within, double timeout, bool autoCamera)
        : _target(std::move(target)), _speed(speed), _within(within), _timeout(timeout),
          _autoCamera(autoCamera) {}

    void Begin(ScriptContext& c) override {
        _start = c.elapsed;
        _switches = 0;
        RestartAim();
    }

    StepStatus Tick(ScriptContext& c) override {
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
        if (!_target.Resolve(goal, error)) return Fail(c, error);
        Vector2 unused;
        if (!OffsetFor(*laser, goal, unused)) {
            if (!_autoCamera) return Fail(c, Str("the active camera cannot aim at ", goal));
            if (_switches + 1 >= laser->cameras.size())
                return Fail(c, Str("no camera can aim at ", goal, " (", laser->cameras.size(), " tried)"));
            return SwitchCamera(c);
        }
        _switches = 0;

        const Vector3 dot = laser->redDot->transform()->position();
        if (_started && _aimReached && HorizontalDistance(dot, goal) <= _within) return StepStatus::Done;
        if (c.elapsed - _start >= _timeout)
            return Fail(c, Str("the dot did not come within ", _within, " of ", goal, " in ", _timeout,
                               " s (it is at ", dot, ")"));
        Joystick* stick = laser->joystick.get();
        if (!stick || !stick->isActiveAndEnabled())
            return Fail(c, "the laser stick is not on screen (is the laser off?)");

        if (!_started) {
            _started = true;
            _aim = _speed > 0.0 ? dot : goal;
        }
        if (_aimReached && _settled) {
            Vector3 miss = goal - dot;
            miss.y = 0.0f;
            _correction = Vector3::ClampMagnitude(_correction + miss, kMaxCorrection);
        }
        _settled = false;
        const Vector3 aimTarget = goal + _correction;
        _aim = _speed > 0.0 ? Vector3::MoveTowards(_aim, aimTarget, static_cast<float>(_speed) * c.dt)
                            : aimTarget;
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
            // out of reach): go for the target itself.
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

    void End(ScriptContext& c) override {
        if (_switch) _switch->End(c);
        _switch.reset();
        Release();
    }

private:
    // Lets go of the stick and presses the next-camera button through the "camera" step.
    StepStatus SwitchCamera(ScriptContext& c) {
        Release();
        std::string error;
        _switch = ScriptSteps::Make("camera", Json{{"camera", "next"}}, error);
        if (!_switch) return Fail(c, error);
        _switch->description = description;
        _switch->Begin(c);
        return StepStatus::Running;
    }

    // A new camera gives a new view: the aim starts again from where the dot is now.
    void RestartAim() {
        _started = false;
        _aimReached = false;
        _settled = false;
        _releaseNext = false;
        _releasing = false;
        _correction = Vector3::zero();
    }

    static float HorizontalDistance(const Vector3& a, const Vector3& b) {
        return Vector2::Distance({a.x, a.z}, {b.x, b.z});
    }

    // The offsets along the camera's right and up axes that aim at `point`.
    static bool OffsetFor(player::CameraManage& laser, const Vector3& point, Vector2& out) {
        Transform* view = laser.cam->transform();
        const Vector3 d = point - view->position();
        const float ahead = Vector3::Dot(d, view->forward());
        if (ahead <= 1e-4f) return false;
        out = {Vector3::Dot(d, view->right()) / ahead, Vector3::Dot(d, view->up()) / ahead};
        const float limit = kStickReach + 1e-4f;
        return std::fabs(out.x) <= limit && std::fabs(out.y) <= limit;
    }

    void Hold(Joystick& stick, Vector2 deflection) {
        const Vector2 at = stick.ScreenCenter() + deflection * stick.ScreenRadius();
        Input& input = Input::Instance();
        if (!_holding)
            input.PointerDown(kStickFinger, at);
        else
            input.PointerMove(kStickFinger, at);
        _holding = true;
        _finger = at;
    }

    void Release() {
        if (!_holding) return;
        if (Engine::CurrentOrNull()) Input::Instance().PointerUp(kStickFinger, _finger);
        _holding = false;
    }

    StepStatus Fail(ScriptContext& c, const std::string& why) {
        c.failure = why;
        return StepStatus::Failed;
    }

    DotTarget _target;
    double _speed;
    double _within;
    double _timeout;
    bool _autoCamera;
    size_t _switches = 0; // camera buttons pressed since a camera last reached the target
    std::unique_ptr<ScriptStep> _switch;
    double _start = 0.0;
    Vector3 _aim;
    Vector3 _correction;
    bool _started = false;
    bool _aimReached = false;
    bool _settled = false;
    bool _holding = false;
    bool _releaseNext = false;
    bool _releasing = false;
    Vector2 _finger;
};

// Taps a HUD button by name, through the same "press" step a script would write,
// when the scene has that button; a scene without the HUD gets what the button does.
class ButtonStep : public ScriptStep {
public:
    using Fallback = std::function<void(player::CameraManage&)>;
    ButtonStep(std::string button, std::function<bool()> needed, Fallback fallback)
        : _button(std::move(button)), _needed(std::move(needed)), _fallback(std::move(fallback)) {}

    StepStatus Tick(ScriptContext& c) override {
        if (_press) return _press->Tick(c);
        player::CameraManage* laser = player::CameraManage::Instance.get();
        if (!laser) {
            c.failure = "the scene has no laser controller";
            return StepStatus::Failed;
        }
        if (!laser->hasStarted()) return StepStatus::Running;
        if (!_needed()) return StepStatus::Done;
        if (!FindButton(_button)) {
            _fallback(*laser);
            return StepStatus::Done;
        }
        std::string error;
        Json press = {{"press", _button}};
        _press = ScriptSteps::Make("press", press, error);
        if (!_press) {
            c.failure = error;
            return StepStatus::Failed;
        }
        _press->description = description;
        _press->Begin(c);
        return _press->Tick(c);
    }
    void End(ScriptContext& c) override {
        if (_press) _press->End(c);
    }

private:
    std::string _button;
    std::function<bool()> _needed;
    Fallback _fallback;
    std::unique_ptr<ScriptStep> _press;
};

bool LaserIsOn() {
    player::CameraManage* laser = player::CameraManage::Instance.get();
    return laser && laser->GetDot();
}
} // namespace

void RegisterCatSteps() {
    ScriptSteps::Register(
        "dot",
        [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
            DotTarget target;
            const Json& value = step["dot"];
            if (value.is_object()) {
                if (!value.contains("at") || !value["at"].is_string()) {
                    error = "\"dot\" needs \"at\": the name of an object";
                    return nullptr;
                }
                target.objectName = value["at"].get<std::string>();
                if (value.contains("offset") && !ReadVector(value["offset"], target.offset)) {
                    error = "\"offset\" must be [x, y, z]";
                    return nullptr;
                }
            } else if (!ReadVector(value, target.point)) {
                error = "\"dot\" must be [x, y, z] or {\"at\": NAME, \"offset\": [x, y, z]}";
                return nullptr;
            }
            double speed = 0.0, within = kDefaultWithin, timeout = kDefaultDotTimeout;
            if (!ScriptSteps::ReadNumber(step, "speed", speed, error, false) ||
                !ScriptSteps::ReadNumber(step, "within", within, error, false) ||
                !ScriptSteps::ReadNumber(step, "timeout", timeout, error, false))
                return nullptr;
            if (speed < 0.0 || within <= 0.0 || timeout <= 0.0 || timeout > ScriptSteps::kLongestSeconds) {
                error = Str(
                    "\"speed\" must not be negative, \"within\" must be positive and \"timeout\" from 0 to ",
                    ScriptSteps::kLongestSeconds, " seconds");
                return nullptr;
            }
            bool autoCamera = false;
            if (auto camera = step.find("camera"); camera != step.end()) {
                if (*camera != "auto") {
                    error = "\"camera\" on a \"dot\" step takes \"auto\"";
                    return nullptr;
                }
                autoCamera = true;
            }
            return std::make_unique<DotStep>(std::move(target), speed, within, timeout, autoCamera);
        },
        {"speed", "within", "timeout", "camera"});

    ScriptSteps::Register("laser", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        if (!step["laser"].is_boolean()) {
            error = "\"laser\" must be true or false";
            return nullptr;
        }
        const bool on = step["laser"].get<bool>();
        return std::make_unique<ButtonStep>(
            "openDot", [on] { return LaserIsOn() != on; },
            [](player::CameraManage& laser) { laser.SetDot(!laser.GetDot()); });
    });

    ScriptSteps::Register("camera", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        const std::string which = step["camera"].is_string() ? step["camera"].get<std::string>() : "";
        if (which != "next" && which != "prev") {
            error = "\"camera\" must be \"next\" or \"prev\"";
            return nullptr;
        }
        const bool next = which == "next";
        return std::make_unique<ButtonStep>(
            next ? "switchNext" : "switchBefore", [] { return true; },
            [next](player::CameraManage& laser) {
                if (next)
                    laser.ChangeTargetNext();
                else
                    laser.ChangeTargetBefore();
            });
    });

    ScriptSteps::RegisterUntil(
        "state", [](const std::string& key, std::string& error) -> std::function<bool()> {
            if (std::find(kStateKeys.begin(), kStateKeys.end(), key) == kStateKeys.end()) {
                std::string known;
                for (const char* k : kStateKeys)
                    known += (known.empty() ? "" : ", ") + std::string(k);
                error = Str("\"state:\" needs one of the cat's states (", known, ")");
                return nullptr;
            }
            return [key] {
                Cat::CatController* cat = FindObjectOfType<Cat::CatController>();
                return cat && cat->currentStateKey() == key;
            };
        });

    // The cat's attention has settled on the named thing ("focus:Ray": it is after the dot).
    ScriptSteps::RegisterUntil(
        "focus", [](const std::string& name, std::string& error) -> std::function<bool()> {
            if (name.empty()) {
                error = "\"focus:\" needs the name of an object, such as \"focus:Ray\"";
                return nullptr;
            }
            return [name] {
                Cat::CatAttention* attention = FindObjectOfType<Cat::CatAttention>();
                Transform* focus = attention ? attention->CurrentMostInterestedObject.get() : nullptr;
                return focus && focus->gameObject()->name == name;
            };
        });

    // The cat stands at least this high above the floor: it has climbed onto something.
    ScriptSteps::RegisterUntil(
        "height", [](const std::string& argument, std::string& error) -> std::function<bool()> {
            char* end = nullptr;
            const double height = argument.empty() ? -1.0 : std::strtod(argument.c_str(), &end);
            if (!(height > 0.0 && height < 100.0) || (end && *end != '\0')) {
                error = "\"height:\" needs a height in metres, such as \"height:0.6\"";
                return nullptr;
            }
            return [height] {
                Cat::CatController* cat = FindObjectOfType<Cat::CatController>();
                return cat && cat->transform()->position().y >= height;
            };
        });
}
