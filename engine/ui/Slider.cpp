/*
 * Holds a number within a range and keeps the fill and handle anchors in step with it. Setters and
 * drags all end in Set, which clamps, drops unchanged values, moves the visuals and then tells
 * listeners if asked. A pointer position is first turned into a fraction of the track, and that
 * fraction into a value.
 */
#include "engine/ui/Slider.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly rather than through Set, so waking up tells no listener.
    _value = Clamped(_value);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // Sorting the ends lets the range run backwards: _min 5 and _max -5 still clamp to -5..5.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    // NaN never equals itself, so if stored it would defeat the unchanged test in Set.
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    // Runs last, so a listener that reads the slider sees the new value and anchors.
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    Set(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(t)), true);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    _min = v;
    Set(_value, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 shows at
    // 0.5, but at 0.75 once the minimum is -10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    const float shown = reversed() ? 1.0f - t : t;
    auto along = [axis](Vector2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    // The fill grows from the end where the value is lowest. At t = 0.25 it spans 0..0.25, or
    // 0.75..1 when reversed.
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = along(fill->anchorMin(), reversed() ? shown : 0.0f);
        Vector2 hi = along(fill->anchorMax(), reversed() ? 1.0f : shown);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get())
        handle->SetAnchors(along(handle->anchorMin(), shown), along(handle->anchorMax(), shown));
}

RectTransform* Slider::TrackRect() const {
    // The handle's parent comes first because the handle's anchors are fractions of that
    // rectangle, so pointer and handle share one scale.
    if (RectTransform* h = handleRect.get())
        if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
    if (RectTransform* f = fillRect.get())
        if (auto* p = dynamic_cast<RectTransform*>(f->parent())) return p;
    return RectTransformOf(gameObject());
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    // Cleared on every press, or the offset of an earlier grab would shift a jump on the track.
    _grabOffset = {};
    // Grabbing the handle keeps it under the finger; a press on the track jumps
    // there.
    RectTransform* handle = handleRect.get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(eventData.position) &&
        handle->ScreenPointToLocalPoint(eventData.position, local)) {
        _grabOffset = local - handle->rect().center();
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = TrackRect();
    Vector2 local;
    if (!track || !track->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = track->rect();
    const int axis = horizontal() ? 0 : 1;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // r.x is the left edge measured from the pivot. On a track 200 wide with r.x = -100, a point
    // at 50 with no grab offset gives 150, so t is 0.75, or 0.25 when reversed.
    float along = axis == 0 ? local.x - r.x - _grabOffset.x : local.y - r.y - _grabOffset.y;
    float t = Mathf::Clamp01(along / size);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}
