/*
 * Turns one pointer's position, or the held keys, into a direction inside the unit circle and
 * moves the handle to show it. The pointer that presses a free stick owns it through _pointerId
 * until it lifts or the stick is disabled, and events from others are ignored. Both sources pass
 * through Shape; the pointer wins while it holds.
 */
#include "engine/ui/Joystick.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.get()) return b;
    return RectTransformOf(gameObject());
}

Vector2 Joystick::ScreenCenter() const {
    RectTransform* b = Background();
    return b ? b->worldCenter() : Vector2{};
}

float Joystick::ScreenRadius() const {
    RectTransform* b = Background();
    if (!b) return 0.0f;
    return b->rect().width * 0.5f * b->lossyScale().x;
}

Vector2 Joystick::Shape(Vector2 raw) const {
    // The unused axis goes before the length is taken: with Horizontal, (0.6, 3) gives 0.6, where
    // clamping first would give about 0.2.
    if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
    if (axisOptions == AxisOptions::Vertical) raw.x = 0;
    float m = raw.magnitude();
    if (m <= deadZone || m == 0.0f) return {};
    return m > 1.0f ? raw / m : raw;
}

Vector2 Joystick::KeyboardDirection() const {
    // Letters typed into a focused field must not steer.
    if (!keyboardInput || !isActiveAndEnabled() || InputField::Focused()) return {};
    const Input& in = Input::Instance();
    if (in.heldKeyCount() == 0) return {}; // what Shape gives for no key at all
    float x = 0, y = 0;
    if (in.KeyHeld(KeyCode::RightArrow) || in.KeyHeld(KeyCode::D)) x += 1;
    if (in.KeyHeld(KeyCode::LeftArrow) || in.KeyHeld(KeyCode::A)) x -= 1;
    if (in.KeyHeld(KeyCode::UpArrow) || in.KeyHeld(KeyCode::W)) y += 1;
    if (in.KeyHeld(KeyCode::DownArrow) || in.KeyHeld(KeyCode::S)) y -= 1;
    // Opposite keys cancel, and two at right angles come out as about 0.71 each.
    return Shape({x, y});
}

Vector2 Joystick::Direction() const {
    return isHeld() ? _input : KeyboardDirection();
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (isHeld() && eventData.pointerId != _pointerId) return; // a second finger on a held stick
    _pointerId = eventData.pointerId;
    // A press deflects the stick at once, without waiting for movement.
    OnDrag(eventData);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId) return;
    const float radius = ScreenRadius();
    _input = radius > 0 ? Shape((eventData.position - ScreenCenter()) / radius) : Vector2{};
    PlaceHandle(_input);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId) return;
    _pointerId = kNone;
    _input = {};
    PlaceHandle(_input);
}

void Joystick::OnDisable() {
    // Releases the stick here, so it does not stay deflected if no pointer-up arrives.
    _pointerId = kNone;
    _input = {};
    PlaceHandle(_input);
}

void Joystick::LateUpdate() {
    if (!isHeld()) PlaceHandle(KeyboardDirection());
}

void Joystick::PlaceHandle(Vector2 direction) {
    RectTransform* h = handle.get();
    RectTransform* b = Background();
    if (!h || !b) return;
    // A background 200 wide with handleRange 1 moves the handle 50 units for a direction of 0.5.
    Vector2 target = direction * (b->rect().width * 0.5f * handleRange);
    if (h->anchoredPosition() != target) h->SetAnchoredPosition(target);
}
