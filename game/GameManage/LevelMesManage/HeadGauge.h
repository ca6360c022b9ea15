#pragma once
// The attention gauge the tutorial and the bad-cat level hang below the cat's
// head on the screen: a copy of a template with a filled image, moved every
// physics step to the cat's viewport point and filled with a stopwatch's share.
//
//   HeadGauge::Create(uiTemplate, canvas, "BadCatLevel", frame, fill);   // at creation
//   HeadGauge::Place(frame, fill, canvas, cat, verticalOffset, timer / 5); // every physics step
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class Canvas;
class GameObject;
class Image;
class RectTransform;

namespace HeadGauge {

// Makes the gauge under the canvas; `owner` names the script in the log line
// written when there is no template or canvas (no gauge is shown then).
void Create(const Prefab& uiTemplate, Canvas* canvas, const char* owner, Ref<RectTransform>& frame,
            Ref<Image>& fill);
// Puts the gauge at the cat's point seen by the main camera, `verticalOffset`
// canvas units lower, and sets its fill. With the cat behind the camera the
// gauge keeps its place and fill.
void Place(RectTransform* frame, Image* fill, Canvas* canvas, GameObject* cat, float verticalOffset,
           float fillAmount);

} // namespace HeadGauge
