#include "game/Cat/CatDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Cat {

void CatDisplay::Awake() {
    mainCamera = Camera::main();
    if (!uiTemplate || !canvas) {
        // Without a bubble every operation stays a no-op (init false), which is
        // what the states already expect before creation.
        Log::Warning("CatDisplay: no bubble template or canvas; the status bubble is off.");
        return;
    }
    GameObject* bubble = Instantiate(uiTemplate, canvas->transform());
    if (!bubble) return;
    uiElement = RectTransformOf(bubble);
    if (!uiElement) {
        Log::Warning("CatDisplay: the bubble template is not a UI element; the status bubble is off.");
        return;
    }
    if (uiElement->childCount() > 0)
        currentImage = uiElement->GetChild(0)->gameObject()->GetComponent<Image>();
    init = true;
    ShowStatus(0);
    displayRoutine = StartCoroutine(AutoDisplayUI());
    if (catHead) lastCatHeadPosition = catHead->position();
}

void CatDisplay::OnDestroy() {
    // The bubble lives under the canvas, not under the cat: without this a
    // destroyed cat would leave its last picture blinking on the screen.
    if (uiElement) Destroy(uiElement->gameObject());
}

void CatDisplay::ShowStatus(int imageIndex) {
    if (!init || !uiElement) return;
    uiElement->gameObject()->SetActive(true);
    if (imageIndex < 0 || imageIndex >= static_cast<int>(statusImages.size())) {
        Log::Warning(Str("CatDisplay: no status picture ", imageIndex, "; the picture is kept."));
        return;
    }
    if (currentImage) currentImage->sprite = statusImages[static_cast<size_t>(imageIndex)];
}

void CatDisplay::HideStatus() {
    if (!init || !uiElement) return;
    uiElement->gameObject()->SetActive(false);
}

void CatDisplay::TriggerEventStatus(int imageIndex) {
    if (!init) return;
    if (displayRoutine.valid()) StopCoroutine(displayRoutine);
    ShowStatus(imageIndex);
    displayRoutine = StartCoroutine(AutoDisplayUI());
}

void CatDisplay::FixedUpdate() {
    if (!init) return;
    if (catHead) lastCatHeadPosition = catHead->position();
}

void CatDisplay::LateUpdate() {
    PositionUIAboveHead();
}

void CatDisplay::PositionUIAboveHead() {
    if (!init || !uiElement || !catHead || !canvas) return;
    // A camera enabled after the cat was built is picked up here.
    if (!mainCamera) mainCamera = Camera::main();
    if (!mainCamera) return;
    const Vector3 p = mainCamera->WorldToViewportPoint(catHead->position());
    if (p.z <= 0.0f) return;
    const RectTransform* canvasRect = canvas->rectTransform();
    if (!canvasRect) return;
    const Vector2 size = canvasRect->size();
    uiElement->SetAnchoredPosition({(p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y + verticalOffset});
}

Routine CatDisplay::AutoDisplayUI() {
    for (;;) {
        if (uiElement) uiElement->gameObject()->SetActive(true);
        co_await WaitForSeconds(showDuration);
        HideStatus();
        co_await WaitForSeconds(hideDuration);
    }
}

} // namespace Cat
