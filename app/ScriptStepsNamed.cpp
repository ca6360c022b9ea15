// Script steps that find what they act on by name, as a player finds it by eye:
//   {"press": "levelName"}                       a text field: tap it, which focuses it
//   {"press": "Chair(Clone)"} / {"tap": "Chair(Clone)"}
//                                                a 3D object: tap its point on the screen
//   {"tap": "icon3"}                             a UI element: tap its centre
//   {"drag": {"from": "icon3", "to": [x, y]}, "for": 0.5}
//                                                drag from a named element (or a point)
//                                                to a point (or a named element)
// Buttons and toggles keep the plain "press" step. Names are resolved when the step
// begins, so they may name things that appear while the script runs; each target
// must be where a finger would reach it, else the step fails and says what is in
// the way. The taps and drags themselves are the input steps', fed the point found.
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include <cmath>
#include <optional>

namespace {
constexpr float kReferenceWidth = 2640.0f;
constexpr float kReferenceHeight = 1200.0f;

Vector2 ScreenToReference(Vector2 p) {
    return {p.x / static_cast<float>(Screen::width) * kReferenceWidth,
            p.y / static_cast<float>(Screen::height) * kReferenceHeight};
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width) &&
           p.y <= static_cast<float>(Screen::height);
}

std::string NameOf(const GameObject* go) {
    return go ? go->name : std::string("nothing");
}

bool Within(const GameObject* part, const GameObject* whole) {
    return part && whole && part->transform()->IsChildOf(whole->transform());
}

// The world point a tap on a 3D object aims at: the middle of what it shows.
Vector3 AimPoint(const GameObject* go) {
    if (const Collider* c = go->GetComponentInChildren<Collider>()) return c->bounds().center;
    if (const Renderer* r = go->GetComponentInChildren<Renderer>()) return r->bounds().center;
    return go->transform()->position();
}

// Where on the screen (pixels) a finger reaches the named thing, or why it cannot.
std::optional<Vector2> Locate(const std::string& name, std::string& why) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        why = Str("there is no active object \"", name, "\"");
        return std::nullopt;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
        const Vector2 at = rt->worldCenter();
        if (!OnScreen(at)) {
            why = Str("\"", name, "\" is off the screen at ", at.x, ", ", at.y);
            return std::nullopt;
        }
        GameObject* hit = EventSystem::Get().RaycastTop(at);
        if (!Within(hit, go)) {
            why = Str("\"", name, "\" is covered by \"", NameOf(hit), "\" at its centre");
            return std::nullopt;
        }
        return at;
    }
    const Camera* camera = Camera::main();
    if (!camera) {
        why = Str("no camera shows \"", name, "\"");
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(AimPoint(go));
    const Vector2 at(screen.x, screen.y);
    if (screen.z <= 0.0f || !OnScreen(at)) {
        why = Str("\"", name, "\" is not in view of the camera");
        return std::nullopt;
    }
    if (GameObject* cover = EventSystem::Get().RaycastTop(at)) {
        why = Str("\"", name, "\" is behind the control \"", NameOf(cover), "\"");
        return std::nullopt;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screen), hit) || !hit.collider ||
        !Within(hit.collider->gameObject(), go)) {
        why = Str("\"", name, "\" is hidden behind \"",
                  hit.collider ? NameOf(hit.collider->gameObject()) : "", "\"");
        return std::nullopt;
    }
    return at;
}

// A point of a step: [x, y] in reference units, or the name of what to reach.
struct Spot {
    std::optional<Vector2> point;
    std::string name;
};

bool ReadSpot(const Json& value, Spot& out) {
    if (value.is_string() && !value.get<std::string>().empty()) {
        out.name = value.get<std::string>();
        return true;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        out.point = Vector2(value[0].get<float>(), value[1].get<float>());
        return std::isfinite(out.point->x) && std::isfinite(out.point->y);
    }
    return false;
}

std::optional<Vector2> Resolve(const Spot& spot, std::string& why) {
    if (spot.point) return spot.point;
    std::optional<Vector2> at = Locate(spot.name, why);
    if (at) at = ScreenToReference(*at);
    return at;
}

Json PointJson(Vector2 p) {
    return Json::array({p.x, p.y});
}

// Works out its targets, then runs the plain step built for them. A target that is
// not there yet (a list that opens with the last tap) is looked for again each
// frame for a moment, as a player's eye would follow it.
class ResolvedStep : public ScriptStep {
public:
    using Build = std::function<std::unique_ptr<ScriptStep>(std::string& error)>;
    explicit ResolvedStep(Build build) : _build(std::move(build)) {}
    StepStatus Tick(ScriptContext& c) override {
        if (!_inner) {
            std::string error;
            _inner = _build(error);
            if (!_inner) {
                if (_start < 0) _start = c.elapsed;
                if (c.elapsed - _start < kPatience) return StepStatus::Running;
                c.failure = error;
                return StepStatus::Failed;
            }
            _inner->description = description;
            _inner->Begin(c);
        }
        return _inner->Tick(c);
    }
    void End(ScriptContext& c) override {
        if (_inner) _inner->End(c);
    }

private:
    static constexpr double kPatience = 1.0;
    Build _build;
    std::unique_ptr<ScriptStep> _inner;
    double _start = -1.0;
};

// Taps the named thing and lets the click land (the frame after the release), so
// the next step sees what it opened; a text field must then have the focus.
class PressAndSettle : public ScriptStep {
public:
    PressAndSettle(std::unique_ptr<ScriptStep> tap, std::string name, bool focuses)
        : _tap(std::move(tap)), _name(std::move(name)), _focuses(focuses) {}
    StepStatus Tick(ScriptContext& c) override {
        if (!_tapped) {
            const StepStatus s = _tap->Tick(c);
            if (s != StepStatus::Done) return s;
            _tapped = true;
            return StepStatus::Running;
        }
        const InputField* focused = InputField::Focused();
        if (_focuses && (!focused || focused->gameObject()->name != _name)) {
            c.failure = Str("the tap on \"", _name, "\" did not focus it");
            return StepStatus::Failed;
        }
        return StepStatus::Done;
    }
    void End(ScriptContext& c) override { _tap->End(c); }

private:
    std::unique_ptr<ScriptStep> _tap;
    std::string _name;
    bool _focuses;
    bool _tapped = false;
};

std::unique_ptr<ScriptStep> TapAt(const StepFactory& tap, const Spot& spot, std::string& error) {
    std::optional<Vector2> at = Resolve(spot, error);
    if (!at) return nullptr;
    return tap(Json{{"tap", PointJson(*at)}}, error);
}

bool NamedOrEndsWith(const GameObject* go, const std::string& target) {
    if (go->name == target) return true;
    std::string path = go->name;
    for (const Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path.size() > target.size() &&
           path.compare(path.size() - target.size(), target.size(), target) == 0 &&
           path[path.size() - target.size() - 1] == '/';
}

// A button or toggle of that name (or path ending) is pressed as before, even when
// a part of some 3D object happens to carry the same name ("back").
bool AnyButtonNamed(const std::string& name) {
    for (const Button* b : FindObjectsOfType<Button>())
        if (NamedOrEndsWith(b->gameObject(), name)) return true;
    for (const Toggle* t : FindObjectsOfType<Toggle>())
        if (NamedOrEndsWith(t->gameObject(), name)) return true;
    return false;
}
} // namespace

void RegisterNamedTargetSteps() {
    const StepKind press = ScriptSteps::Kinds().at("press");
    const StepKind tap = ScriptSteps::Kinds().at("tap");
    const StepKind drag = ScriptSteps::Kinds().at("drag");

    ScriptSteps::Register(
        "press",
        [press, tap](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
            // Checked at load as before: a press names something.
            if (!press.factory(step, error)) return nullptr;
            const std::string name = step["press"].get<std::string>();
            const Json plain = step;
            return std::make_unique<ResolvedStep>(
                [press, tap, name, plain](std::string& why) -> std::unique_ptr<ScriptStep> {
                    GameObject* go = GameObject::Find(name);
                    // Buttons, toggles and path endings stay with the plain press, which explains its
                    // failures.
                    if (!go || AnyButtonNamed(name)) return press.factory(plain, why);
                    std::unique_ptr<ScriptStep> tapStep = TapAt(tap.factory, Spot{std::nullopt, name}, why);
                    if (!tapStep) return nullptr;
                    return std::make_unique<PressAndSettle>(std::move(tapStep), name,
                                                            go->GetComponent<InputField>() != nullptr);
                });
        },
        press.options);

    ScriptSteps::Register(
        "tap",
        [tap](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!step["tap"].is_string()) return tap.factory(step, error);
            Spot spot;
            if (!ReadSpot(step["tap"], spot)) {
                error = "\"tap\" takes a point [x, y] in canvas units or the name of what to tap";
                return nullptr;
            }
            return std::make_unique<ResolvedStep>(
                [tap, spot](std::string& why) { return TapAt(tap.factory, spot, why); });
        },
        tap.options);

    ScriptSteps::Register(
        "drag",
        [drag](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
            if (!step["drag"].is_object()) return drag.factory(step, error);
            const Json& ends = step["drag"];
            Spot from, to;
            if (ends.size() != 2 || !ends.contains("from") || !ends.contains("to") ||
                !ReadSpot(ends["from"], from) || !ReadSpot(ends["to"], to)) {
                error = "\"drag\" takes {\"from\": NAME or [x, y], \"to\": NAME or [x, y]}";
                return nullptr;
            }
            // The duration is checked at load, on a stand-in with the same "for".
            Json plain = step;
            plain["drag"] = Json::array({PointJson({0, 0}), PointJson({0, 0})});
            if (!drag.factory(plain, error)) return nullptr;
            return std::make_unique<ResolvedStep>(
                [drag, from, to, plain](std::string& why) -> std::unique_ptr<ScriptStep> {
                    const std::optional<Vector2> a = Resolve(from, why);
                    if (!a) return nullptr;
                    const std::optional<Vector2> b = Resolve(to, why);
                    if (!b) return nullptr;
                    Json resolved = plain;
                    resolved["drag"] = Json::array({PointJson(*a), PointJson(*b)});
                    return drag.factory(resolved, why);
                });
        },
        drag.options);
}
