/*
 * Keeps pressed, hovered and selected flags up to date from pointer and selection callbacks, and
 * derives the control's state from them whenever it is asked for. CurrentTint turns that state
 * into a colour, so no callback has to refresh anything. Whether the control can be used is also
 * worked out afresh on each query, by walking up its parents.
 */
#include "engine/ui/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

void Selectable::Awake() {
    if (!_targetGraphic) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic's back link is cleared before the new one is set, so passing the same
    // graphic again still leaves it linked.
    if (Graphic* old = _targetGraphic.get()) old->_tintedBy.reset();
    _targetGraphic = graphic;
    if (graphic) graphic->_tintedBy = this;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(_targetGraphic.get());
}

bool Selectable::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        // Tested after the group's own flag: a group that ignores its parents can still switch the
        // control off itself.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: a control both pressed and hovered reports Pressed, and Disabled
    // hides every flag.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_selected) return State::Selected;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

Color Selectable::CurrentTint() const {
    Color c = colors.normalColor;
    switch (currentState()) {
    case State::Disabled:
        c = colors.disabledColor;
        break;
    case State::Pressed:
        c = colors.pressedColor;
        break;
    case State::Highlighted:
        c = colors.highlightedColor;
        break;
    case State::Selected: // a touch screen has no keyboard focus to show
    case State::Normal:
        break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::Select() {
    if (IsInteractable()) EventSystem::Get().SetSelectedGameObject(gameObject());
}

void Selectable::OnDisable() {
    _pressed = false;
    _hovered = false;
    _pressPointer = -1;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    _pressed = true;
    _pressPointer = eventData.pointerId;
    Select();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Only the latest pointer to press can end the press: if pointer 0 and then 1 go down, lifting
    // 0 changes nothing.
    if (eventData.pointerId == _pressPointer) {
        _pressed = false;
        _pressPointer = -1;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
}
