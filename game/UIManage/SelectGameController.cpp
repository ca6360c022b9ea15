/*
 * Start sends the panel in; MoveOut lifts it by 100 units and then drops it to -1500. One tween
 * member carries every move, so a new call stops the one before it.
 */
#include "game/UIManage/SelectGameController.h"
#include "game/UIAnimation/PanelTween.h"

namespace UIManage {

void SelectGameController::Start() {
    MoveToCenter();
}

void SelectGameController::MoveToCenter() {
    RectTransform* panel = selectGamePanel;
    if (!panel) return;
    _tween.Kill();
    // Placed below first, so the entrance starts from the same height even after an exit that was
    // cut short.
    panel->SetAnchoredPosition({panel->anchoredPosition().x, -1500.0f});
    _tween = PanelTween::Move(panel, {0.0f, 0.0f}, 1.0f).SetEase(Ease::OutBack, 1.5f);
}

void SelectGameController::MoveOut() {
    RectTransform* panel = selectGamePanel;
    if (!panel) return;
    _tween.Kill();
    const Vector2 target{panel->anchoredPosition().x, -1500.0f};
    _tween = PanelTween::MoveY(panel, panel->anchoredPosition().y + 100.0f, 0.2f).SetEase(Ease::OutQuad);
    Ref<SelectGameController> self(this);
    _tween.OnComplete([self, panel, target] {
        if (self) self->_tween = PanelTween::Move(panel, target, 0.8f).SetEase(Ease::InQuad);
    });
}

} // namespace UIManage
