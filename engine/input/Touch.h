#pragma once
// One finger (or the mouse, as finger 0) on the screen during one frame.
// Positions are screen pixels with the origin at the bottom left.
#include "engine/math/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // this frame
    Vector2 rawPosition;   // where the finger went down
    Vector2 deltaPosition; // since the last frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};
