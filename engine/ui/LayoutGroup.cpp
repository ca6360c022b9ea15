/*
 * Places the children of a row or column and computes the size the group itself asks for. An
 * enabled group is registered with the EventSystem; AppendLayoutInputs lists the values its layout
 * depends on, and SetLayout writes the children's rectangles through SetChildAlongAxis. Measuring
 * and placing both use LayoutChildren, so they agree on which children count.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LentVector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransformOf(gameObject());
}

namespace {
RectTransform* TakesPart(Transform* t) {
    RectTransform* rt = AsRectTransform(t);
    GameObject* go = t->gameObject();
    if (!rt || !go->activeSelf() || go->isDestroying() || LayoutUtility::IgnoresLayout(rt)) return nullptr;
    return rt;
}
} // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    // Callers may pass a list they reuse, so old entries go first.
    out.clear();
    if (!transform()) return;
    for (Transform* t : transform()->children())
        if (RectTransform* rt = TakesPart(t)) out.push_back(rt);
}

// Applies the same test as LayoutChildren but builds no list.
int LayoutGroup::LayoutChildCount() const {
    int n = 0;
    if (transform())
        for (Transform* t : transform()->children())
            if (TakesPart(t)) ++n;
    return n;
}

void LayoutGroup::OnEnable() {
    EventSystem::Get().AddLayout(this);
}

void LayoutGroup::OnDisable() {
    // Looks the services up without requiring them, since a group can be disabled when the engine
    // or its EventSystem is already gone.
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* events = engine->FindService<EventSystem>()) events->RemoveLayout(this);
}

// A new setting that affects placement has to be added here or in the subclass's override, which
// calls this one first; otherwise a change to it would not show in the inputs.
void LayoutGroup::AppendLayoutInputs(LayoutInputs& inputs) const {
    inputs.Add(padding.left);
    inputs.Add(padding.right);
    inputs.Add(padding.top);
    inputs.Add(padding.bottom);
    inputs.Add(static_cast<int>(childAlignment));
    RectTransform* rt = rectTransform();
    inputs.Add(rt);
    if (rt) inputs.Add(rt->layoutStamp());
    inputs.AddChildren(transform(), _childParts);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // Relies on the enum listing three columns per row: value 5 is column 2, row 1, so 1 (right)
    // across and 0.5 (middle) down.
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    // Horizontal positions run from the left edge, vertical ones down from the
    // top.
    Vector2 aMin = child->anchorMin(), aMax = child->anchorMax(), delta = child->sizeDelta();
    Vector2 ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    if (axis == 0) {
        // Both anchors on the left edge make sizeDelta the plain width; the other axis keeps the
        // values read above.
        aMin.x = aMax.x = 0;
        delta.x = size;
        // The anchored position is that of the pivot: pos 10, size 100 and pivot 0.5 give 60.
        ap.x = pos + size * pivot.x;
    } else {
        aMin.y = aMax.y = 1;
        delta.y = size;
        // y grows upwards from the top edge, so going down is negative: pos 10, size 40 and pivot
        // 0.5 give -30.
        ap.y = -pos - size * (1.0f - pivot.y);
    }
    // Values that already match are not written again, so a settled layout leaves its children
    // untouched.
    if (aMin != child->anchorMin() || aMax != child->anchorMax()) child->SetAnchors(aMin, aMax);
    if (delta != child->sizeDelta()) child->SetSizeDelta(delta);
    if (ap != child->anchoredPosition()) child->SetAnchoredPosition(ap);
}

// --- horizontal and vertical

void HorizontalOrVerticalLayoutGroup::AppendLayoutInputs(LayoutInputs& inputs) const {
    LayoutGroup::AppendLayoutInputs(inputs);
    inputs.Add(_vertical);
    inputs.Add(spacing);
    for (bool flag : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
                      reverseArrangement})
        inputs.Add(flag);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const int main = _vertical ? 1 : 0;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    LentVector<RectTransform*> lent(_keptChildren);
    std::vector<RectTransform*>& children = *lent;
    LayoutChildren(children);
    float total = 0;
    for (RectTransform* c : children) {
        float s = LayoutUtility::GetPreferredSize(c, axis);
        // Sizes add up along the group's direction, and the largest counts across it. Children 100
        // and 60 wide with spacing 10 and padding 5 on each side need 180 as a row and 110 as a
        // column.
        total = axis == main ? total + s : std::max(total, s);
    }
    // The test also keeps size() - 1 from wrapping round when there are no children.
    if (axis == main && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    LentVector<RectTransform*> lent(_keptChildren);
    std::vector<RectTransform*>& children = *lent;
    LayoutChildren(children);
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (children.empty()) return;
    const Rect r = rt->rect();
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    const float padStart[2] = {padding.left, padding.top};
    const float inner[2] = {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};

    // The cross axis is set for all children before main sizes are read, because a child's
    // preferred height may depend on the width it has just been given.
    for (RectTransform* c : children) {
        // A controlled child fills the inner size or takes its preferred size, capped to it; any
        // other keeps its own size.
        float size =
            ControlsSize(cross)
                ? (ForceExpands(cross) ? inner[cross]
                                       : std::min(LayoutUtility::GetPreferredSize(c, cross), inner[cross]))
                : (cross == 0 ? c->size().x : c->size().y);
        float pos = padStart[cross] + (inner[cross] - size) * AlignmentOnAxis(cross);
        SetChildAlongAxis(c, cross, pos, size);
    }

    LentVector<float> lentSizes(_keptSizes);
    std::vector<float>& sizes = *lentSizes;
    float total = 0;
    for (RectTransform* c : children) {
        sizes.push_back(ControlsSize(main) ? LayoutUtility::GetPreferredSize(c, main)
                                           : (main == 0 ? c->size().x : c->size().y));
        total += sizes.back();
    }
    // The early return on an empty list keeps this subtraction from wrapping.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Inner width 300 with children of 100 and 60 and spacing 10 leaves 130. Forced expansion
    // gives each slot 65 more; without it, centring moves the start by 65. When nothing is left
    // over, children run from the start padding and may pass the far edge.
    const float extra = inner[main] - total - gaps;
    float slotExtra = 0, start = padStart[main];
    if (extra > 0 && ForceExpands(main)) {
        slotExtra = extra / static_cast<float>(children.size());
    } else if (extra > 0) {
        start += extra * AlignmentOnAxis(main);
    }
    float pos = start;
    for (size_t i = 0; i < children.size(); ++i) {
        float size = sizes[i], offset = 0;
        // A controlled child grows into its slot's share; any other keeps its size and is aligned
        // within the slot.
        if (ControlsSize(main))
            size += slotExtra;
        else
            offset = slotExtra * AlignmentOnAxis(main);
        SetChildAlongAxis(children[i], main, pos + offset, size);
        // Advances by the whole slot in both cases: in the example the second child's slot begins
        // 100 + 65 + 10 = 175 after the first.
        pos += sizes[i] + slotExtra + spacing;
    }
}
