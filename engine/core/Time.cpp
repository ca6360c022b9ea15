/*
 * Defines the storage behind the engine's static clock and the call that returns it to its
 * starting values; the defaults stand in both places, so a changed initialiser must be changed in
 * Reset too.
 */
#include "engine/core/Time.h"

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::fixedTime = 0.0;
double Time::realtimeSinceStartup = 0.0;
float Time::timeScale = 1.0f;
int64_t Time::frameCount = 0;
int Time::targetFrameRate = -1;
bool Time::inFixedTimeStep = false;

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedTime = 0.0;
    realtimeSinceStartup = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedTimeStep = false;
}
