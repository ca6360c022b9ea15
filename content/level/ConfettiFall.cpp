#include "content/level/ConfettiFall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

void ConfettiFall::OnEnable() {
    RectTransform* rt = RectTransformOf(gameObject());
    if (!rt) return;
    // Shown again by a second celebration: start over from the authored place.
    if (!_placed) {
        _start = rt->anchoredPosition();
        _placed = true;
    }
    rt->SetAnchoredPosition(_start);
    _age = 0.0f;
}

void ConfettiFall::Update() {
    RectTransform* rt = RectTransformOf(gameObject());
    if (!rt) return;
    _age += Time::unscaledDeltaTime;
    const float t = std::max(0.0f, _age - delay);
    const float x = _start.x + sway * std::sin(phase + swayRate * t);
    const float y = _start.y - fallSpeed * t;
    rt->SetAnchoredPosition({x, y});
    rt->SetLocalEulerAngles({0.0f, 0.0f, spin * t});
    // Anchored at the top of the screen: well past the bottom edge it is gone.
    if (y < -1600.0f) gameObject()->SetActive(false);
}
