#pragma once
// Overrides the size a layout group gives an element, or takes it out of the layout.
// A negative value means "not set".
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class RectTransform;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

namespace LayoutUtility {
// The size an element asks for along an axis (0 horizontal, 1 vertical): a
// LayoutElement's preferred size, else a layout group's or a text's own preferred
// size, else its current size.
float GetPreferredSize(RectTransform* rect, int axis);
float GetMinSize(RectTransform* rect, int axis);
float GetFlexibleSize(RectTransform* rect, int axis);
bool IgnoresLayout(RectTransform* rect);
} // namespace LayoutUtility
