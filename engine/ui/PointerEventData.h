#pragma once
// What a pointer handler is told: which pointer, where it is (screen pixels,
// origin bottom-left), how far it moved, and which objects it pressed and drags.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                      // now
    Vector2 delta;                         // since the last event of this pointer
    Vector2 pressPosition;                 // where it went down
    Ref<GameObject> pointerCurrentRaycast; // topmost raycast target under it
    Ref<GameObject> pointerEnter;          // the object it is over
    Ref<GameObject> pointerPress;          // the object that took the press (and will get the click)
    Ref<GameObject> rawPointerPress;       // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;           // the object that gets the drag events
    bool eligibleForClick = false;
    bool dragging = false;
    // A handler of IInitializePotentialDrag may turn this off to drag from the first pixel.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    bool used = false;
    void Use() { used = true; }
};
