#pragma once
// The on-screen stick: a finger (or the mouse) pressed and dragged inside the
// background moves the handle and the two axes, each in -1..1, the pair clamped to
// the unit circle; letting go returns both to 0. On desktop the arrow keys and
// W, A, S, D move the same axes while no finger holds the stick (and no text
// field is being typed into).
//
//   float h = joystick->Horizontal(), v = joystick->Vertical();
//
// Layout: `background` is the circle (its width is the diameter), `handle` a child
// of it anchored at its centre; the handle travels handleRange × the radius.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

class RectTransform;

class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background; // null: this object's own rectangle
    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f; // deflections shorter than this read as 0
    AxisOptions axisOptions = AxisOptions::Both;
    bool keyboardInput = true;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;
    bool isHeld() const { return _pointerId != kNone; }
    int pointerId() const { return _pointerId; }
    // The background's centre and radius in screen pixels: where a finger must go
    // for a deflection (scripts use it to hold the stick).
    Vector2 ScreenCenter() const;
    float ScreenRadius() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr int kNone = -1000000;
    RectTransform* Background() const;
    Vector2 Shape(Vector2 raw) const; // axis options, circle, dead zone
    Vector2 KeyboardDirection() const;
    void PlaceHandle(Vector2 direction);
    int _pointerId = kNone;
    Vector2 _input;
};
