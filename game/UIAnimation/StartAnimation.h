#pragma once
// Slides a panel in from below (the level page, the settings panel, the loading
// overlay) while the button that opened it hops and drops out of sight.
//
//   levelPage->GetComponent<StartAnimation>()->ShowSettingsMenu();
//
// The slides run on real time: a menu opened over a paused game must still move.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class RectTransform;

class StartAnimation : public Behaviour {
public:
    Ref<RectTransform> settingsButton; // may be absent
    Ref<RectTransform> settingsMenu;
    float yPos = 0.0f; // the button's anchored height when the menu was shown

    // Where the menu rests while hidden: below the 1200-unit-high screen.
    static constexpr float kHiddenY = -1535.0f;

    void ShowSettingsMenu();
    void HideSettingsMenu();
    // 0 halts scaled time, 1 restores it.
    void SetGameStop(int time);

private:
    // A new slide replaces the one still running, so a quick show-hide never ends
    // with the button drifting back in after the menu left.
    Tween _menuTween;
    Tween _buttonTween;
};
