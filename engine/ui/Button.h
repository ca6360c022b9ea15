#pragma once
// A button: a click (press and release over it, no drag in between) runs its
// onClick listeners while it is interactable.
//
//   Button* b = go->AddComponent<Button>();        // tints the Image on its object
//   b->onClick.AddListener(this, &LevelLayoutManage::SwitchGoal);
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    // Clicks that reached the listeners, for scripts and tests.
    int clickCount() const { return _clicks; }
    // Clicks it from code, as a tap would (nothing happens when not interactable).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;

private:
    int _clicks = 0;
};
