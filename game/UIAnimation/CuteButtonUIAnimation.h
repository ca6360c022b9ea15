#pragma once
// The springy look of the game's buttons: a slow endless wobble, a squash when
// pressed, a bounce back when released. Runs on real time, so the buttons of a
// paused screen (the results panel) stay alive.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

class RectTransform;

class CuteButtonUIAnimation : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<RectTransform> buttonPanel;
    Tween rotateTween;
    Vector3 originalScale = Vector3::one();

    void Awake() override;
    void Start() override;
    void StartRotateAnimation();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    Tween _scaleTween;
};
