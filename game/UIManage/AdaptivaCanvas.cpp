#include "game/UIManage/AdaptivaCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include <algorithm>

namespace GameSystem {

void AdaptivaCanvas::Awake() {
    _canvas = GetComponent<Canvas>();
    InitCanvas();
    AdaptFactor();
    if (_canvas) _canvas->SetScaleFactor(factor);
}

void AdaptivaCanvas::Update() {
    if (static_cast<float>(Screen::width) == _width && static_cast<float>(Screen::height) == _height) return;
    InitCanvas();
    AdaptFactor();
    if (_canvas) _canvas->SetScaleFactor(factor);
}

void AdaptivaCanvas::InitCanvas() {
    _width = static_cast<float>(Screen::width);
    _height = static_cast<float>(Screen::height);
}

float AdaptivaCanvas::AdaptFactor() {
    const float f = std::min(_height / DEFULT_HEIGHT, _width / DEFULT_WIDTH);
    // A window minimised to nothing reports 0 x 0; a zero factor would collapse
    // every rectangle, so the last good one stays.
    if (f > 0.0f) factor = f;
    return factor;
}

} // namespace GameSystem
