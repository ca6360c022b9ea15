// Script steps that act as a player's finger and keyboard: tap, drag, press a
// button by name, hold the stick, press a key, type text. Every one of them feeds
// the input layer, so the event system, the controls and the game see exactly
// what a touch or a key press would give them. Points are in reference canvas
// units (2640 x 1200, origin bottom left) and scale with the screen.
#include "app/ScriptStepGroups.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include <cmath>
#include <functional>

namespace {
// Taps and drags use the pointer a mouse would be; the stick has a finger of its own.
constexpr int kTapFinger = 0;
constexpr int kStickFinger = 7302;
constexpr float kReferenceWidth = 2640.0f;
constexpr float kReferenceHeight = 1200.0f;

// Each axis scales by itself, so a point keeps its fraction of the screen at any aspect ratio:
// (1320, 600) is the middle and becomes (960, 540) on a 1920 x 1080 screen.
Vector2 ReferenceToScreen(Vector2 p) {
    return {p.x / kReferenceWidth * static_cast<float>(Screen::width),
            p.y / kReferenceHeight * static_cast<float>(Screen::height)};
}

// Accepts exactly two finite numbers. `out` may already be written when the result is false, so
// callers must not use it then.
bool ReadPoint(const Json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Walks up the parents and puts each name in front, so the result starts at the root, as in
// "Canvas/guideUI/backBtn".
std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// "openDot" matches an object of that name; "guideUI/backBtn" matches the end of its path.
bool Matches(const GameObject* go, const std::string& target) {
    if (go->name == target) return true;
    const std::string path = PathOf(go);
    // The character before the matched tail must be '/', so only whole names count: "UI/backBtn"
    // does not match "guideUI/backBtn". The size test comes first because it guarantees that there
    // is such a character to look at.
    return path.size() > target.size() &&
           path.compare(path.size() - target.size(), target.size(), target) == 0 &&
           path[path.size() - target.size() - 1] == '/';
}

// Depth first through the loaded scenes, siblings in order, active objects only.
GameObject* FindInScenes(const std::function<bool(GameObject*)>& accept) {
    // A std::function because the walk calls itself. It captures by reference, which holds only
    // because it never outlives this call.
    std::function<GameObject*(Transform*)> walk = [&](Transform* t) -> GameObject* {
        GameObject* go = t->gameObject();
        // Returning here skips the whole subtree, so nothing below an inactive or dying object is
        // offered to `accept`.
        if (!go->activeInHierarchy() || go->isDestroying()) return nullptr;
        // The parent is asked before its children, so of two nested matches the outer one is
        // taken.
        if (accept(go)) return go;
        for (Transform* child : t->children())
            if (GameObject* found = walk(child)) return found;
        return nullptr;
    };
    Engine& engine = Engine::Current();
    // The active scene comes first, so its objects win over persistent ones of the same name.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = walk(root->transform())) return found;
    return nullptr;
}

// Takes screen pixels, not reference units; points exactly on an edge count as on the screen.
bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width) &&
           p.y <= static_cast<float>(Screen::height);
}

// Input a step before this one fed in the same frame has not reached the game
// yet; a new press waits for it, as a finger cannot tap twice in one instant.
bool InputSettling() {
    return Input::Instance().hasPendingEvents();
}

StepStatus Fail(ScriptContext& c, std::string why) {
    c.failure = std::move(why);
    return StepStatus::Failed;
}

// A press now, the release on the next frame.
class TapStep : public ScriptStep {
public:
    explicit TapStep(Vector2 reference) : _reference(reference) {}
    StepStatus Tick(ScriptContext&) override {
        Input& input = Input::Instance();
        const Vector2 at = ReferenceToScreen(_reference);
        if (!_down) {
            // `_down` stays false here, so the next tick tries the press again.
            if (InputSettling()) return StepStatus::Running;
            input.PointerDown(kTapFinger, at);
            _down = true;
            return StepStatus::Running;
        }
        // The press and the release are fed on separate ticks, so a frame passes with the finger
        // down. The point is converted afresh on each tick and follows a change of the screen
        // size.
        input.PointerUp(kTapFinger, at);
        _down = false;
        return StepStatus::Done;
    }
    void End(ScriptContext&) override {
        // A step ended between press and release would otherwise leave the finger down for the
        // steps after it. After a finished tap `_down` is false and nothing is sent. The engine is
        // checked first because a script may be ended when there is none any more.
        if (_down && Engine::CurrentOrNull())
            Input::Instance().PointerUp(kTapFinger, ReferenceToScreen(_reference));
        _down = false;
    }

private:
    Vector2 _reference;
    bool _down = false;
};

// Down at the first point, a straight move over `seconds`, up at the second point.
class DragStep : public ScriptStep {
public:
    DragStep(Vector2 from, Vector2 to, double seconds) : _from(from), _to(to), _seconds(seconds) {}
    StepStatus Tick(ScriptContext& c) override {
        Input& input = Input::Instance();
        if (!_down) {
            if (InputSettling()) return StepStatus::Running;
            input.PointerDown(kTapFinger, ReferenceToScreen(_from));
            _down = true;
            // Taken at the press and not in Begin, so time spent waiting for earlier input does
            // not shorten the drag.
            _start = c.elapsed;
            return StepStatus::Running;
        }
        // The fraction of the way covered. Going from x = 100 to 500 in 0.5 s, a tick 0.1 s after
        // the press gives t = 0.2 and x = 180. With no duration t is 1 at once, which also avoids
        // a division by zero, and the drag ends on the tick after the press.
        const double t = _seconds > 0 ? (c.elapsed - _start) / _seconds : 1.0;
        if (t < 1.0 - 1e-9) {
            input.PointerMove(kTapFinger,
                              ReferenceToScreen(Vector2::Lerp(_from, _to, static_cast<float>(t))));
            return StepStatus::Running;
        }
        // The last point of the loop falls short of the end, since ticks rarely hit it exactly, so
        // the finger is moved to the second point before it lifts there.
        input.PointerMove(kTapFinger, ReferenceToScreen(_to));
        input.PointerUp(kTapFinger, ReferenceToScreen(_to));
        _down = false;
        return StepStatus::Done;
    }
    void End(ScriptContext&) override {
        // A drag broken off half way is released at its end point, not where the finger had got
        // to.
        if (_down && Engine::CurrentOrNull()) Input::Instance().PointerUp(kTapFinger, ReferenceToScreen(_to));
        _down = false;
    }

private:
    Vector2 _from, _to;
    double _seconds;
    double _start = 0.0;
    bool _down = false;
};

// Taps the centre of the first active button (or toggle) that matches, after
// making sure a finger there would reach it; then checks that it clicked.
class PressStep : public ScriptStep {
public:
    explicit PressStep(std::string target) : _target(std::move(target)) {}
    StepStatus Tick(ScriptContext& c) override {
        // One stage per tick: 0 finds the button, checks it and presses, 1 releases, 2 judges the
        // click. The click count can be read only on a later tick than the release, because fed
        // input reaches the game after this step's tick.
        switch (_stage) {
        case 0: {
            if (InputSettling()) return StepStatus::Running;
            // The component is part of the test, so a panel or label that shares the name is
            // passed over and the search goes on.
            GameObject* go = FindInScenes([this](GameObject* candidate) {
                return Matches(candidate, _target) &&
                       (candidate->GetComponent<Button>() || candidate->GetComponent<Toggle>());
            });
            if (!go) return Fail(c, Str("there is no active button \"", _target, "\""));
            // An object that has both is treated as a button.
            Selectable* control = go->GetComponent<Button>();
            if (!control) control = go->GetComponent<Toggle>();
            if (!control->IsInteractable())
                return Fail(c, Str("button \"", PathOf(go), "\" is not interactable"));
            RectTransform* rt = RectTransformOf(go);
            if (!rt) return Fail(c, Str("\"", PathOf(go), "\" is not a UI element"));
            // This is already in screen pixels, as OnScreen, the raycast and the pointer take it,
            // so it must not go through ReferenceToScreen.
            _at = rt->worldCenter();
            if (!OnScreen(_at))
                return Fail(c, Str("button \"", PathOf(go), "\" is off the screen at ", _at.x, ", ", _at.y));
            // The topmost object at the centre may be a child of the button, such as its label.
            // What matters is which object would handle a click there: if that is not the button
            // itself, a finger would miss it, and the step fails before it touches anything.
            GameObject* hit = EventSystem::Get().RaycastTop(_at);
            GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
            if (handler != go)
                return Fail(c, Str("button \"", PathOf(go), "\" is covered by \"",
                                   hit ? PathOf(hit) : "nothing", "\" at its centre"));
            _control = control;
            _button = go->GetComponent<Button>();
            // Remembered before the press, so the last stage can tell a click of this tap from
            // earlier ones. A toggle leaves `_button` empty, and its count is not compared.
            _clicksBefore = _button ? _button->clickCount() : 0;
            Input::Instance().PointerDown(kTapFinger, _at);
            _stage = 1;
            return StepStatus::Running;
        }
        case 1:
            // Released at the point of the press, even if the button has moved since then.
            Input::Instance().PointerUp(kTapFinger, _at);
            _stage = 2;
            return StepStatus::Running;
        default:
            // The click has run; a button that went with it (its panel closed) clicked too.
            _stage = 3;
            if (_button && _button->clickCount() == _clicksBefore)
                return Fail(c, Str("the tap on \"", _target, "\" did not click it"));
            return StepStatus::Done;
        }
    }
    void End(ScriptContext&) override {
        // Only in stage 1 is the finger down: stage 0 has not pressed yet, and from stage 2 on it
        // is released.
        if (_stage == 1 && Engine::CurrentOrNull()) Input::Instance().PointerUp(kTapFinger, _at);
    }

private:
    std::string _target;
    int _stage = 0;
    // The centre of the button in screen pixels, as it was at the press.
    Vector2 _at;
    Ref<Selectable> _control;
    Ref<Button> _button;
    int _clicksBefore = 0;
};

// Holds the stick at a deflection for a while, then lets go.
class StickStep : public ScriptStep {
public:
    StickStep(Vector2 deflection, double seconds, std::string name)
        : _deflection(deflection), _seconds(seconds), _name(std::move(name)) {}
    StepStatus Tick(ScriptContext& c) override {
        if (!_held) {
            if (InputSettling()) return StepStatus::Running;
            // Without a name the first active stick is taken. The component is checked too,
            // because an active object can carry a stick that is switched off.
            GameObject* go = FindInScenes([this](GameObject* candidate) {
                auto* stick = candidate->GetComponent<Joystick>();
                return stick && stick->isActiveAndEnabled() && (_name.empty() || Matches(candidate, _name));
            });
            if (!go)
                return Fail(c, _name.empty() ? std::string("there is no stick on the screen")
                                             : Str("there is no active stick \"", _name, "\""));
            auto* stick = go->GetComponent<Joystick>();
            // Inside the rim, where the stick's own circle would put a finger beyond it.
            Vector2 d = _deflection;
            // MakeStick limits each axis but not the length, so [1, 1] arrives with length 1.414
            // and is shortened to about (0.706, 0.706), keeping its direction. A deflection such
            // as [0.6, 0] passes unchanged.
            if (d.magnitude() > 0.999f) d = d.normalized() * 0.999f;
            // The finger goes down right at the deflected point and no move follows, so the press
            // alone has to set the deflection.
            _at = stick->ScreenCenter() + d * stick->ScreenRadius();
            GameObject* hit = EventSystem::Get().RaycastTop(_at);
            // Asks for the handler of a press, where PressStep asks for that of a click, because
            // the stick is worked by the finger going down.
            if (ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit) != go)
                return Fail(c, Str("the stick \"", PathOf(go), "\" is covered by \"",
                                   hit ? PathOf(hit) : "nothing", "\""));
            Input::Instance().PointerDown(kStickFinger, _at);
            _held = true;
            // Timed from the press, so the stick is held for the full time even when the press had
            // to wait.
            _start = c.elapsed;
            return StepStatus::Running;
        }
        // The 1e-9 keeps rounding from adding a tick. With a time of 0 the stick is still held
        // until the tick after the press.
        if (c.elapsed - _start + 1e-9 < _seconds) return StepStatus::Running;
        Release();
        return StepStatus::Done;
    }
    void End(ScriptContext&) override { Release(); }

private:
    // Shared by the normal finish and by End. Clearing `_held` makes a second call do nothing, so
    // End may follow a finished step.
    void Release() {
        if (_held && Engine::CurrentOrNull()) Input::Instance().PointerUp(kStickFinger, _at);
        _held = false;
    }
    Vector2 _deflection;
    double _seconds;
    std::string _name;
    Vector2 _at;
    bool _held = false;
    double _start = 0.0;
};

// Presses the key on one tick and releases it on the next, so the game gets a frame with the key
// down; End lifts a key that is still held.
class KeyStep : public ScriptStep {
public:
    explicit KeyStep(KeyCode key) : _key(key) {}
    StepStatus Tick(ScriptContext&) override {
        if (!_down) {
            if (InputSettling()) return StepStatus::Running;
            Input::Instance().KeyDown(_key);
            _down = true;
            return StepStatus::Running;
        }
        Input::Instance().KeyUp(_key);
        _down = false;
        return StepStatus::Done;
    }
    void End(ScriptContext&) override {
        if (_down && Engine::CurrentOrNull()) Input::Instance().KeyUp(_key);
        _down = false;
    }

private:
    KeyCode _key;
    bool _down = false;
};

// Types into the field that has the focus, as the keyboard or the IME would.
class TypeStep : public ScriptStep {
public:
    explicit TypeStep(std::string text) : _text(std::move(text)) {}
    StepStatus Tick(ScriptContext& c) override {
        if (_typed) return StepStatus::Done;
        // The wait must come before the focus test: a tap or press just before this step is what
        // gives a field the focus, and until that input is handled the test would fail for no
        // reason.
        if (InputSettling()) return StepStatus::Running;
        if (!InputField::Focused()) return Fail(c, "no text field has the focus (tap or press one first)");
        Input::Instance().TextInput(_text);
        _typed = true;
        // Takes one more tick after feeding the text, so the next step does not begin in the same
        // tick. Nothing is held down, so this step needs no End.
        return StepStatus::Running;
    }

private:
    std::string _text;
    bool _typed = false;
};

std::unique_ptr<ScriptStep> MakeDrag(const Json& step, std::string& error) {
    const Json& points = step["drag"];
    Vector2 from, to;
    // The order matters: the value must be known to be an array of two before its elements are
    // read.
    if (!points.is_array() || points.size() != 2 || !ReadPoint(points[0], from) ||
        !ReadPoint(points[1], to)) {
        error = "\"drag\" takes two points, [[x0, y0], [x1, y1]]";
        return nullptr;
    }
    // Stays in force when the script gives no "for".
    double seconds = 0.5;
    if (!ScriptSteps::ReadSeconds(step, "for", seconds, error)) return nullptr;
    return std::make_unique<DragStep>(from, to, seconds);
}

std::unique_ptr<ScriptStep> MakeStick(const Json& step, std::string& error) {
    Vector2 deflection;
    // The limit is on each axis, not on the length; a diagonal that is too long is shortened when
    // the stick is pressed. ReadPoint comes first, since the deflection means nothing until it has
    // succeeded.
    if (!ReadPoint(step["stick"], deflection) || std::fabs(deflection.x) > 1 || std::fabs(deflection.y) > 1) {
        error = "\"stick\" takes [h, v], each in -1..1";
        return nullptr;
    }
    double seconds = 0.5;
    if (!ScriptSteps::ReadSeconds(step, "for", seconds, error)) return nullptr;
    std::string name;
    // Without this key the name stays empty, which makes StickStep take the first active stick it
    // finds.
    if (step.contains("name")) {
        if (!step["name"].is_string()) {
            error = "\"name\" must be a string";
            return nullptr;
        }
        name = step["name"].get<std::string>();
    }
    return std::make_unique<StickStep>(deflection, seconds, name);
}
} // namespace

// The factories check what can be judged from the script alone, such as shapes, ranges and key
// names. Whether a button exists, is covered or a field has the focus depends on the running
// scene, so the steps check that when they are ticked.
void RegisterInputSteps() {
    ScriptSteps::Register("tap", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        Vector2 at;
        if (!ReadPoint(step["tap"], at)) {
            error = "\"tap\" takes a point [x, y] in canvas units";
            return nullptr;
        }
        return std::make_unique<TapStep>(at);
    });
    ScriptSteps::Register("drag", MakeDrag, {"for"});
    ScriptSteps::Register("stick", MakeStick, {"for", "name"});
    ScriptSteps::Register("press", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        // An empty target is refused because Matches would accept an object that has no name. The
        // type is tested first, since the text is read only from a string.
        if (!step["press"].is_string() || step["press"].get<std::string>().empty()) {
            error = "\"press\" takes the name or path ending of a button";
            return nullptr;
        }
        return std::make_unique<PressStep>(step["press"].get<std::string>());
    });
    ScriptSteps::Register("key", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        if (!step["key"].is_string()) {
            error = "\"key\" takes a key name such as \"D\", \"Space\" or \"Escape\"";
            return nullptr;
        }
        // The name is resolved while the step is made, so an unknown key is reported before the
        // step runs; KeyCode::None stands for a name that was not found.
        KeyCode key = KeyCodeFromName(step["key"].get<std::string>());
        if (key == KeyCode::None) {
            error = Str("unknown key \"", step["key"].get<std::string>(), "\"");
            return nullptr;
        }
        return std::make_unique<KeyStep>(key);
    });
    ScriptSteps::Register("type", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        if (!step["type"].is_string()) {
            error = "\"type\" takes the text to type";
            return nullptr;
        }
        // Empty text is accepted; the step still demands a focused field when it runs.
        return std::make_unique<TypeStep>(step["type"].get<std::string>());
    });
}
