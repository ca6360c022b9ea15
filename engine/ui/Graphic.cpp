/*
 * Works out how a graphic looks and where it can be hit from the objects above it. Colour, ray
 * cast and clipping each walk the parent chain afresh, so a change to a group or mask shows at the
 * next call with nothing to invalidate. Enabling and disabling add the graphic to the event
 * system's list and remove it.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include <algorithm>

RectTransform* Graphic::rectTransform() const {
    return RectTransformOf(gameObject());
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

Color Graphic::drawColor() const {
    Color c = color;
    // The tint counts only while the control still targets this graphic, so a link left from an
    // earlier target has no effect.
    if (Selectable* s = _tintedBy.get())
        if (s->targetGraphic() == this) c = c * s->CurrentTint();
    float alpha = 1.0f;
    for (const Transform* t = transform(); t; t = t->parent()) {
        auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        alpha *= group->alpha;
        // The group that ignores its parents has already applied its own alpha; two nested groups
        // at 0.5 otherwise give 0.25.
        if (group->ignoreParentGroups) break;
    }
    c.a *= alpha;
    return c;
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt || !HitTest(screenPoint)) return false;
    bool groupsChecked = false;
    for (const Transform* t = rt; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!groupsChecked)
            if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
                if (!group->blocksRaycasts) return false;
                // Ends only the group checks; the walk goes on because masks higher up still clip.
                if (group->ignoreParentGroups) groupsChecked = true;
            }
        // A mask on the graphic's own object does not cut the graphic itself, which matches
        // GetClipRect starting at the parent.
        if (t != rt)
            if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
                if (const RectTransform* mrt = AsRectTransform(t);
                    mrt && !mrt->ContainsScreenPoint(screenPoint))
                    return false;
    }
    return true;
}

bool Graphic::GetClipRect(Rect& screenRect) const {
    bool clipped = false;
    for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask2D>();
        const RectTransform* mrt = AsRectTransform(t);
        if (!mask || !mask->enabled() || !mrt) continue;
        Rect r = mrt->worldRect();
        if (!clipped) {
            screenRect = r;
            clipped = true;
        } else {
            float x0 = std::max(screenRect.xMin(), r.xMin()), y0 = std::max(screenRect.yMin(), r.yMin());
            float x1 = std::min(screenRect.xMax(), r.xMax()), y1 = std::min(screenRect.yMax(), r.yMax());
            // Masks that do not overlap give an empty rectangle, not a negative one: x 0 to 10
            // with 20 to 30 becomes 20 to 20.
            screenRect = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
        }
    }
    return clipped;
}

Vector2 Graphic::PreferredSize() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vector2{};
}

void Graphic::OnEnable() {
    EventSystem::Get().AddGraphic(this);
}

void Graphic::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* events = engine->FindService<EventSystem>()) events->RemoveGraphic(this);
}
