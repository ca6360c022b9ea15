/*
 * Fits a rectangle to the minimum or preferred size LayoutUtility reports for it, on the axes that
 * are not unconstrained. While enabled it is on the EventSystem's layout list, whose passes call
 * SetLayout. Those passes are skipped while the values from AppendLayoutInputs and the other
 * layout components stay settled.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = RectTransformOf(gameObject());
    if (!rt) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Width is settled first, so a height that depends on it is asked for with the new width in
    // place.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                     : LayoutUtility::GetPreferredSize(rt, axis);
        float current = axis == 0 ? rt->size().x : rt->size().y;
        if (size != current)
            rt->SetSizeWithCurrentAnchors(
                axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::AppendLayoutInputs(LayoutInputs& inputs) const {
    inputs.Add(static_cast<int>(horizontalFit));
    inputs.Add(static_cast<int>(verticalFit));
    inputs.AddElement(RectTransformOf(gameObject()));
}

void ContentSizeFitter::OnEnable() {
    EventSystem::Get().AddLayout(this);
}

void ContentSizeFitter::OnDisable() {
    // Unlike OnEnable, this tolerates an engine or event system that is already gone.
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* events = engine->FindService<EventSystem>()) events->RemoveLayout(this);
}
