#pragma once
// Scales the canvas on its object so the 2640 x 1200 reference layout fits the
// real screen uniformly: the tighter of the two ratios wins.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Canvas;

namespace GameSystem {

class AdaptivaCanvas : public Behaviour {
public:
    float factor = 1.0f;
    const float DEFULT_WIDTH = 2640.0f;
    const float DEFULT_HEIGHT = 1200.0f;

    void Awake() override;
    // A resized window or a turned phone gets the factor of its new size.
    void Update() override;
    void InitCanvas();
    float AdaptFactor();

private:
    Ref<Canvas> _canvas;
    float _width = 0.0f;
    float _height = 0.0f;
};

} // namespace GameSystem
