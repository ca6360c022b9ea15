/*
 * Showing brings the menu to height 0 while the button hops to 50 and then drops to -300. Hiding
 * sends the menu to kHiddenY and the button back to yPos, the height recorded by showing.
 */
#include "game/UIAnimation/StartAnimation.h"
#include "engine/core/Time.h"
#include "game/UIAnimation/PanelTween.h"
#include <algorithm>

void StartAnimation::ShowSettingsMenu() {
    if (settingsMenu) {
        _menuTween.Kill();
        _menuTween = PanelTween::MoveY(settingsMenu, 0.0f, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
    }
    if (RectTransform* button = settingsButton) {
        _buttonTween.Kill();
        yPos = button->anchoredPosition().y;
        _buttonTween = PanelTween::MoveY(button, 50.0f, 0.2f).SetEase(Ease::OutQuad).SetUpdate(true);
        Ref<StartAnimation> self(this);
        // The component may be gone when the hop ends, hence the check.
        _buttonTween.OnComplete([self, button] {
            if (!self) return;
            // The drop takes over the same member as the hop, so a hide can stop the button in
            // either stage.
            self->_buttonTween =
                PanelTween::MoveY(button, -300.0f, 0.4f).SetEase(Ease::InQuad).SetUpdate(true);
        });
    }
}

void StartAnimation::HideSettingsMenu() {
    if (settingsMenu) {
        _menuTween.Kill();
        _menuTween = PanelTween::MoveY(settingsMenu, kHiddenY, 0.5f).SetEase(Ease::InBack).SetUpdate(true);
    }
    if (settingsButton) {
        _buttonTween.Kill();
        _buttonTween = PanelTween::MoveY(settingsButton, yPos, 0.4f).SetEase(Ease::InQuad).SetUpdate(true);
    }
}

void StartAnimation::SetGameStop(int time) {
    // A negative scale would run the clock backwards.
    Time::timeScale = static_cast<float>(std::max(time, 0));
}
