#pragma once
// One piece of the celebration: once shown it drifts down from where it was
// placed, swaying and spinning, and hides itself below the screen. It runs on
// real time, because the results panel stops the game's clock a frame after
// the celebration starts.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class ConfettiFall : public Behaviour {
public:
    float fallSpeed = 520.0f; // canvas units per second
    float sway = 60.0f;       // canvas units either side
    float swayRate = 2.5f;    // radians per second
    float spin = 180.0f;      // degrees per second
    float delay = 0.0f;       // seconds before it starts to fall
    float phase = 0.0f;       // where in its sway it starts

    void OnEnable() override;
    void Update() override;

private:
    Vector2 _start;
    float _age = 0.0f;
    bool _placed = false;
};
