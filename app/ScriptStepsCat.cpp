// Script steps of the laser and the cat: steer the dot with the stick (the steering
// itself is app/ScriptDotSteering.h; the "lead" step has a file of its own), switch the
// laser and the cameras through the HUD's buttons, and wait for a state of the cat, for
// what it is after, or for it to stand up high.
// They act through the same input as a player's finger, so a script exercises the
// stick, the buttons and the aiming exactly as play does.
#include "app/ScriptDotSteering.h"
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/CameraManage.h"
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
constexpr double kDefaultWithin = 0.1;
constexpr double kDefaultDotTimeout = 10.0;

const std::array<const char*, 9> kStateKeys = {"Idle",  "Idle1",     "Focusing", "Lost",          "Waiting",
                                               "PlayA", "Listening", "Finding",  "JumpToPlatform"};

// The first active button whose object is named `name`; the "press" step then finds it the same way.
Button* FindButton(const std::string& name) {
    for (Button* button : FindObjectsOfType<Button>())
        if (button->gameObject()->name == name) return button;
    return nullptr;
}

// Brings the dot within `within` of its target (app/ScriptDotSteering.h steers it).
class DotStep : public DotSteeringStep {
public:
    DotStep(DotTarget target, double within, Options options)
        : DotSteeringStep(options), _target(std::move(target)), _within(within) {}

protected:
    bool Goal(Vector3& goal, std::string& error) override { return _target.Resolve(goal, error); }
    bool Finished(const Vector3& dot, const Vector3& goal, bool aimed) override {
        return aimed && HorizontalDistance(dot, goal) <= _within;
    }
    std::string TooLate(const Vector3& dot, const Vector3& goal) const override {
        return Str("the dot did not come within ", _within, " of ", goal, " in ", options().timeout,
                   " s (it is at ", dot, ")");
    }

private:
    DotTarget _target;
    double _within;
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
    ScriptSteps::Register("dot",
                          [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
                              DotTarget target;
                              if (!ScriptSteps::ReadTarget(step["dot"], "dot", false, target, error))
                                  return nullptr;
                              double within = kDefaultWithin;
                              DotSteeringStep::Options options;
                              options.timeout = kDefaultDotTimeout;
                              if (!ScriptSteps::ReadNumber(step, "within", within, error, false) ||
                                  !ScriptSteps::ReadSteering(step, "dot", options, error))
                                  return nullptr;
                              if (within <= 0.0) {
                                  error = "\"within\" must be positive";
                                  return nullptr;
                              }
                              return std::make_unique<DotStep>(std::move(target), within, options);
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
