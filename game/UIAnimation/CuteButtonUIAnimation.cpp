/*
 * Two tweens drive the panel: an endless wobble of its rotation and a short change of its scale. A
 * press stops the wobble and enlarges the button, a release brings the scale back, and the end of
 * that bounce starts the wobble again.
 */
#include "game/UIAnimation/CuteButtonUIAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void CuteButtonUIAnimation::Awake() {
    buttonPanel = RectTransformOf(gameObject());
    if (buttonPanel) originalScale = buttonPanel->localScale();
}

void CuteButtonUIAnimation::Start() {
    StartRotateAnimation();
}

void CuteButtonUIAnimation::StartRotateAnimation() {
    if (!buttonPanel) return;
    rotateTween.Kill();
    rotateTween = Tween::LocalRotateBy(buttonPanel, {0.0f, 0.0f, 5.0f}, 1.0f)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetUpdate(true);
}

void CuteButtonUIAnimation::OnPointerDown(PointerEventData&) {
    if (!buttonPanel) return;
    rotateTween.Kill();
    _scaleTween.Kill();
    // Measured from the size recorded in Awake, not the current one, so quick repeated presses
    // never add up.
    _scaleTween =
        Tween::LocalScale(buttonPanel, originalScale * 1.2f, 0.1f).SetEase(Ease::OutQuad).SetUpdate(true);
}

void CuteButtonUIAnimation::OnPointerUp(PointerEventData&) {
    if (!buttonPanel) return;
    // The press's squash may still be running after a quick tap; the bounce back
    // replaces it so the button always ends at its own size.
    _scaleTween.Kill();
    // The component may be gone when the bounce ends, so the callback checks this Ref first.
    Ref<CuteButtonUIAnimation> self(this);
    _scaleTween = Tween::LocalScale(buttonPanel, originalScale, 0.2f)
                      .SetEase(Ease::OutBounce)
                      .SetUpdate(true)
                      .OnComplete([self] {
                          if (self) self->StartRotateAnimation();
                      });
}
