/*
 * Finds the size an element asks for by trying sources in order: an enabled LayoutElement, an
 * enabled layout group on the same object, then, for the preferred size alone, its text or current
 * rectangle. A negative LayoutElement value passes the question to the next source. Horizontal and
 * vertical groups measure their children through these functions, so nested groups are resolved
 * recursively.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <algorithm>

namespace LayoutUtility {
namespace {
LayoutElement* Element(RectTransform* rect) {
    auto* e = rect ? rect->gameObject()->GetComponent<LayoutElement>() : nullptr;
    // A disabled component counts as absent.
    return e && e->enabled() ? e : nullptr;
}
LayoutGroup* Group(RectTransform* rect) {
    auto* g = rect ? rect->gameObject()->GetComponent<LayoutGroup>() : nullptr;
    return g && g->enabled() ? g : nullptr;
}
} // namespace

bool IgnoresLayout(RectTransform* rect) {
    LayoutElement* e = Element(rect);
    return e && e->ignoreLayout;
}

float GetMinSize(RectTransform* rect, int axis) {
    if (!rect) return 0;
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = Group(rect)) return g->MinSize(axis);
    return 0;
}

float GetPreferredSize(RectTransform* rect, int axis) {
    if (!rect) return 0;
    float minimum = GetMinSize(rect, axis);
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // The minimum is a floor for whichever source answers: preferredWidth 50 with minWidth 80
        // gives 80.
        if (v >= 0) return std::max(v, minimum);
    }
    if (LayoutGroup* g = Group(rect)) return std::max(g->PreferredSize(axis), minimum);
    if (auto* text = rect->gameObject()->GetComponent<Text>(); text && text->enabled())
        return std::max(axis == 0 ? text->preferredWidth() : text->preferredHeight(), minimum);
    // Without anything that asks for a size, an element keeps the one it was
    // given.
    Vector2 size = rect->size();
    return std::max(axis == 0 ? size.x : size.y, minimum);
}

float GetFlexibleSize(RectTransform* rect, int axis) {
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    // Only a LayoutElement can make an element flexible.
    return 0;
}
} // namespace LayoutUtility
