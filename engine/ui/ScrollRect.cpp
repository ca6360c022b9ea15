/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position. A drag records
 * the pointer and content positions at its start, and OnDrag places the content from those rather
 * than adding up deltas. LateUpdate measures velocity during the drag, then coasts or springs back
 * after it. Both rely on Overshoot, which gives the correction that brings a proposed position
 * back within bounds, and both move the content through SetContentPosition, which raises
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

namespace {
// Bounds of the content in the viewport's space.
Rect ContentBounds(RectTransform* view, RectTransform* content) {
    // Going through world space takes in scale and rotation between the content and the view, so
    // the result is comparable with view->rect().
    auto corners = content->GetWorldCorners();
    Vector3 a = view->InverseTransformPoint(corners[0]);
    float xmin = a.x, xmax = a.x, ymin = a.y, ymax = a.y;
    for (const Vector3& c : corners) {
        Vector3 p = view->InverseTransformPoint(c);
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The pull grows ever more slowly and stays below the view size: in a view of 100, an
    // overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}
} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransformOf(gameObject());
}

Vector2 ScrollRect::Overshoot(Vector2 position) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c || movementType == MovementType::Unrestricted) return {};
    Rect vb = view->rect();
    Rect cb = ContentBounds(view, c);
    // The bounds are shifted to the proposed position, so it can be tested without moving the
    // content.
    Vector2 shift = position - c->anchoredPosition();
    cb.x += shift.x;
    cb.y += shift.y;
    Vector2 out;
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float vmin = axis == 0 ? vb.xMin() : vb.yMin(), vmax = axis == 0 ? vb.xMax() : vb.yMax();
        float cmin = axis == 0 ? cb.xMin() : cb.yMin(), cmax = axis == 0 ? cb.xMax() : cb.yMax();
        // Content smaller than the view may not move at all: it stays put by its
        // pivot.
        float gap = (vmax - vmin) - (cmax - cmin);
        if (gap > 0) {
            float p = axis == 0 ? pivot.x : pivot.y;
            // Widens the smaller content to exactly the view's size around its pivot. A view 300
            // high, content 100 high and pivot 1 give a gap of 200, all added below, so the
            // content rests with its top at the view's top.
            cmin -= gap * p;
            cmax += gap * (1.0f - p);
        }
        float o = 0;
        if (vmin < cmin - 0.001f)
            o = vmin - cmin;
        else if (vmax > cmax + 0.001f)
            o = vmax - cmax;
        (axis == 0 ? out.x : out.y) = o;
    }
    return out; // add to the position to bring the content back in
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    // An unchanged position returns here, so listeners are not called for it.
    if (!c || c->anchoredPosition() == position) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    Rect vb = view->rect(), cb = ContentBounds(view, c);
    Vector2 out;
    float spanX = cb.width - vb.width, spanY = cb.height - vb.height;
    // With the view from 0 to 100 and content from -50 to 250, this is 50 / 200 = 0.25. Content
    // that fits has no span to divide by and reports 0 or 1.
    out.x = spanX > 0.001f ? (vb.xMin() - cb.xMin()) / spanX : (vb.xMin() > cb.xMin() ? 1.0f : 0.0f);
    out.y = spanY > 0.001f ? (vb.yMin() - cb.yMin()) / spanY : (vb.yMin() > cb.yMin() ? 1.0f : 0.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    Rect vb = view->rect(), cb = ContentBounds(view, c);
    Vector2 ap = c->anchoredPosition();
    // Solves normalizedPosition for the content's minimum edge, then moves by the difference from
    // where that edge is now. An axis that is locked or already fits keeps its position.
    if (horizontal && cb.width > vb.width)
        ap.x += (vb.xMin() - (cb.width - vb.width) * Mathf::Clamp01(position.x)) - cb.xMin();
    if (vertical && cb.height > vb.height)
        ap.y += (vb.yMin() - (cb.height - vb.height) * Mathf::Clamp01(position.y)) - cb.yMin();
    // Leftover velocity would make LateUpdate carry the content away from the position just set.
    _velocity = {};
    SetContentPosition(ap);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!isActiveAndEnabled() || !view || !content) return;
    // From where the finger went down, so the content stays under the finger.
    if (!view->ScreenPointToLocalPoint(eventData.pressPosition, _pointerStartLocal)) return;
    _dragging = true;
    _dragPointer = eventData.pointerId;
    _contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    // A second finger has another pointerId and can't move content the first one is dragging.
    if (!_dragging || eventData.pointerId != _dragPointer || !view || !c) return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
    Vector2 position = _contentStart + (local - _pointerStartLocal);
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    Vector2 fix = Overshoot(position);
    // The correction puts the content back on its edge. Clamped stops there; Elastic lets it out
    // again by the damped amount, so a drag 100 too far in a view of 100 shows about 35.5.
    // Unrestricted gets a zero correction.
    if (movementType == MovementType::Clamped) {
        position += fix;
    } else if (movementType == MovementType::Elastic) {
        Vector2 size = view->rect().size();
        if (fix.x != 0) position.x = position.x + fix.x - RubberDelta(fix.x, size.x);
        if (fix.y != 0) position.y = position.y + fix.y - RubberDelta(fix.y, size.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.pointerId == _dragPointer) _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime;
    if (!c || dt <= 0) return;
    Vector2 position = c->anchoredPosition();
    if (_dragging) {
        // Blends toward this frame's speed, with a weight of about 0.17 at 60 frames a second, so
        // one uneven frame before release doesn't decide the whole coast.
        if (inertia) _velocity = Vector2::Lerp(_velocity, (position - _previousPosition) / dt, dt * 10.0f);
        _previousPosition = position;
        return;
    }
    Vector2 fix = Overshoot(position);
    if (fix == Vector2{} && _velocity == Vector2{}) {
        // Kept current while idle too, so the first frame of a later drag doesn't measure a jump
        // from an old position.
        _previousPosition = position;
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? position.x : position.y;
        float& v = axis == 0 ? _velocity.x : _velocity.y;
        float& spring = axis == 0 ? _springVelocity.x : _springVelocity.y;
        float f = axis == 0 ? fix.x : fix.y;
        if (movementType == MovementType::Elastic && f != 0) {
            const float target = p + f;
            p = Mathf::SmoothDamp(p, target, spring, elasticity, dt);
            // SmoothDamp approaches its target gradually, so the last hundredth is snapped to let
            // the content come to rest.
            if (std::fabs(target - p) < 0.01f) {
                p = target;
                spring = 0;
            }
            // Past an elastic edge the spring takes over, and the coasting speed is dropped so it
            // can't push outward again.
            v = 0;
        } else if (inertia) {
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.1, a speed of 1000 falls to 100.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1.0f) v = 0;
            p += v * dt;
        } else {
            v = 0;
        }
    }
    if (!horizontal) {
        position.x = c->anchoredPosition().x;
        _velocity.x = 0;
    }
    if (!vertical) {
        position.y = c->anchoredPosition().y;
        _velocity.y = 0;
    }
    // Checked again because coasting has moved the position since the first check; the content
    // itself is still at its old place, which Overshoot allows for.
    if (movementType == MovementType::Clamped) position += Overshoot(position);
    SetContentPosition(position);
    _previousPosition = position;
}
