/*
 * Builds a gauge from a template and keeps it below the cat on the screen. Create fills in the
 * caller's frame and fill references, which the caller then passes to Place at each step.
 */
#include "game/GameManage/LevelMesManage/HeadGauge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <string>

namespace HeadGauge {

void Create(const Prefab& uiTemplate, Canvas* canvas, const char* owner, Ref<RectTransform>& frame,
            Ref<Image>& fill) {
    // On failure `frame` is left untouched; if it is still null, Place does nothing.
    if (!uiTemplate || !canvas) {
        Log::Error(std::string(owner) + ": no gauge template or canvas; the attention gauge is not shown.");
        return;
    }
    GameObject* gauge = Instantiate(uiTemplate, canvas->transform());
    if (!gauge) return;
    frame = RectTransformOf(gauge);
    // The gauge may draw a track behind its fill: the filled image is the one that counts.
    Image* filled = nullptr;
    for (Image* image : gauge->GetComponentsInChildren<Image>(true))
        if (image->type == Image::Type::Filled) {
            filled = image;
            break;
        }
    // Without a filled image, falls back to the one on the gauge's root, which may be null.
    fill = filled ? filled : gauge->GetComponent<Image>();
}

void Place(RectTransform* frame, Image* fill, Canvas* canvas, GameObject* cat, float verticalOffset,
           float fillAmount) {
    Camera* view = Camera::main();
    if (!view || !frame || !canvas || !cat) return;
    const Vector3 p = view->WorldToViewportPoint(cat->transform()->position());
    if (p.z <= 0.0f) return; // behind the camera: the gauge keeps its place and fill
    const Vector2 size = canvas->rectTransform()->size();
    // Viewport 0.5 is the canvas centre: on an 800 by 600 canvas, point (0.75, 0.5) with offset 50
    // gives (200, -50).
    frame->SetAnchoredPosition({(p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y - verticalOffset});
    if (fill) fill->SetFillAmount(fillAmount);
}

} // namespace HeadGauge
