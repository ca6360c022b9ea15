#pragma once
// A canvas on the headless screen and a finger that taps and drags through the
// input layer, one frame per step, as a player's finger would.
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"
#include <string>

class UITest : public EngineTest {
protected:
    UITest() {
        Screen::Reset();
        canvasObject = GameObject::Create<RectTransform>("UICanvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    ~UITest() override { Screen::Reset(); }

    // A centre-anchored element of the given size at an anchored position.
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent : canvasObject->transform());
        RectTransform* rt = RectTransformOf(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // The same with an Image that catches the pointer.
    RectTransform* MakePanel(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        RectTransform* rt = MakeRect(name, parent, position, size);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    // Screen point of a canvas point given relative to the canvas centre.
    Vector2 Screen(Vector2 fromCentre) const {
        return canvas->CanvasToScreen(fromCentre + canvas->rectTransform()->rect().size() * 0.5f);
    }
    Vector2 CentreOf(RectTransform* rt) const { return rt->worldCenter(); }

    void Down(Vector2 screen, int id = 0) {
        Input::Instance().PointerDown(id, screen);
        engine.Frame(kDt);
    }
    void MoveTo(Vector2 screen, int id = 0) {
        Input::Instance().PointerMove(id, screen);
        engine.Frame(kDt);
    }
    void Up(Vector2 screen, int id = 0) {
        Input::Instance().PointerUp(id, screen);
        engine.Frame(kDt);
    }
    void Tap(Vector2 screen, int id = 0) {
        Down(screen, id);
        Up(screen, id);
    }
    // Press at `from`, move there in `steps` frames, release.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int id = 0) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i)
            MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps), id);
        Up(to, id);
    }
    void Key(KeyCode key) {
        Input::Instance().KeyDown(key);
        engine.Frame(kDt);
        Input::Instance().KeyUp(key);
        engine.Frame(kDt);
    }
    void Type(const std::string& text) {
        Input::Instance().TextInput(text);
        engine.Frame(kDt);
    }

    static constexpr float kDt = 1.0f / 60.0f;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
