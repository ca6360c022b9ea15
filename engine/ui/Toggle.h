#pragma once
// An on/off switch: a click flips isOn; every change runs onValueChanged. The
// checkmark graphic is shown while on.
//
//   toggle->onValueChanged.AddListener(this, &DragAndDropManager::OnToggleChange);
//   toggle->SetIsOn(record.isInterested);
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic; // the checkmark

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void UpdateGraphic();
    bool _isOn = false;
};
