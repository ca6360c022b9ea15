#pragma once
// The engine's clock, read by every component. The engine writes these once per
// frame; inside FixedUpdate and physics callbacks deltaTime reads as the fixed
// step and time as the fixed-step clock, so per-step code can use deltaTime alone.
#include <cstdint>

struct Time {
    static float deltaTime;         // scaled seconds of this frame (or fixed step)
    static float unscaledDeltaTime; // real seconds of this frame
    static float fixedDeltaTime;    // length of one physics step, scaled seconds
    static double time;             // scaled seconds since start-up
    static double unscaledTime;
    static double fixedTime;
    static double realtimeSinceStartup;
    static float timeScale;
    static int64_t frameCount;
    static int targetFrameRate; // read by front ends; -1 means as fast as the display allows
    static bool inFixedTimeStep;

    static void Reset();
};
