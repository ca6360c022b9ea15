#pragma once
// A value between minValue and maxValue, dragged by its handle or set by code.
// Every change of the value runs onValueChanged, whether a finger or a script made
// it; setting the value it already has does not.
//
//   slider->SetMinValue(-5); slider->SetMaxValue(5);
//   slider->onValueChanged.AddListener(this, &DragAndDropManager::OnXSliderChanged);
//   slider->SetValue(7);          // stays within range: 5, listeners told 5
//
// Layout: handleRect (inside a handle area) and fillRect (inside a fill area) are
// anchored to the normalised value, so they follow it. A press on the track jumps
// the value there; a press on the handle keeps the grab offset.
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    bool wholeNumbers() const { return _wholeNumbers; }
    float value() const { return _value; }
    float normalizedValue() const;
    // Changing the range or rounding keeps the value inside it (and reports a change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* TrackRect() const;
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Vector2 _grabOffset;
};
