/*
 * Funnels pointer and scripted clicks through one interactable check, counting each before its
 * listeners run.
 */
#include "engine/ui/Button.h"

void Button::Press() {
    if (!IsInteractable()) return;
    ++_clicks;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}
