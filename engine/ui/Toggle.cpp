/*
 * Keeps the graphic in step with the on/off state; SetIsOn updates both before it notifies
 * listeners, so a handler already sees the new state.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/Graphic.h"

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == _isOn) return;
    _isOn = value;
    UpdateGraphic();
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}
