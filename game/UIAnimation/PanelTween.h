#pragma once
// Tweens of a UI panel's anchored position, the moves every screen of the shell
// is made of.
//
//   PanelTween::MoveY(panel, -2000.0f, 0.4f).SetEase(Ease::InQuad);
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace PanelTween {

inline Tween MoveY(RectTransform* panel, float y, float duration) {
    return Tween::AnchorPosY(
        panel, [panel] { return panel->anchoredPosition(); },
        [panel](Vector2 p) { panel->SetAnchoredPosition(p); }, y, duration);
}

inline Tween Move(RectTransform* panel, Vector2 position, float duration) {
    return Tween::AnchorPos(
        panel, [panel] { return panel->anchoredPosition(); },
        [panel](Vector2 p) { panel->SetAnchoredPosition(p); }, position, duration);
}

} // namespace PanelTween
