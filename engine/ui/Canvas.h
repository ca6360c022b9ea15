#pragma once
// The root of a screen of UI. A Canvas covers the whole screen: its rectangle is
// the screen size divided by the scale factor, so a layout made for the
// 2640 x 1200 reference grows or shrinks uniformly with scaleFactor (the game's
// screen adaptation chooses the factor). World coordinates under a canvas are
// screen pixels, origin bottom-left.
//
//   GameObject* ui = GameObject::Create<RectTransform>("UICanvas");
//   Canvas* canvas = ui->AddComponent<Canvas>();
//   canvas->SetScaleFactor(std::min(Screen::width / 2640.0f, Screen::height / 1200.0f));
//
// Drawing order: canvases by sortingOrder, then creation; inside a canvas, parents
// before children and children in sibling order, so a later sibling is on top.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include <vector>

class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    float scaleFactor() const { return _scaleFactor; }
    // Values of 0 or less, or not a number, are ignored.
    void SetScaleFactor(float factor);
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    // The screen size this canvas was laid out for, in pixels.
    Vector2 screenSize() const { return _screenSize; }
    // Canvas units from screen pixels and back (both origin bottom-left).
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / _scaleFactor; }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * _scaleFactor; }
    // Re-reads the screen size and lays the rectangle out again when it changed.
    void Refresh();

    // Graphics to draw, in drawing order: active, enabled, not fully transparent
    // through a CanvasGroup. The raycaster walks the same list backwards.
    std::vector<Graphic*> CollectGraphics() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Layout();
    float _scaleFactor = 1.0f;
    Vector2 _screenSize;
};
