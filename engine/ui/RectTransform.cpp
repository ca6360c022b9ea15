/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and keeps the two in step. Sizes are not stored: rect() asks the parent's rectangle, which asks
 * its own parent in turn. Setters store a value, renew the layout stamp and call Apply, and those
 * that can alter the size go on to the children through Changed. In the other direction,
 * OnTransformChanged turns a move of the plain transform back into an anchored position, with
 * _appliedLocal, _appliedParent and _applying telling this class's own writes from outside ones.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include <cmath>

RectTransform* RectTransformOf(const GameObject* go) {
    return go ? AsRectTransform(go->transform()) : nullptr;
}

uint64_t RectTransform::NextLayoutStamp() {
    // One count for every rectangle, so a new element never shows a stamp an
    // earlier one (perhaps at the same address) has shown.
    static uint64_t last = 0;
    return ++last;
}

Rect RectTransform::ParentRect() const {
    // Without a RectTransform parent the result is an empty rectangle at the origin, so the
    // anchors add nothing and the size delta is the whole size.
    if (const RectTransform* p = AsRectTransform(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    // A parent 800 wide with anchors 0.25 and 0.75 gives a span of 400; a size delta of 20 makes
    // the width 420.
    Vector2 size{pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    // The pivot is the local origin, so a width of 200 with pivot 0.25 runs from -50 to 150.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // The reference lies between the two anchors at the pivot's fraction: in a parent from -400 to
    // 400, anchors 0 and 0.5 with pivot 0.5 give -400 + 800 * 0.25 = -200.
    return {pr.x + pr.width * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            pr.y + pr.height * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // A NaN or infinite position is dropped and the old one kept, since it would otherwise reach
    // the transform and its matrices.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    _anchoredPosition = v;
    // The size is unchanged and children are placed relative to this pivot, so they need neither a
    // new stamp nor another Apply.
    _layoutStamp = NextLayoutStamp();
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    _sizeDelta = v;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner while the upper-right stays. With width 100, pivot 0.5 and
    // position 0, going from -50 to -30 gives offset 20, size 80 and position 10, and the upper
    // offset is still 10 + 40 = 50.
    Vector2 offset = v - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 span = ParentRect().size();
    float anchored =
        (i == 0 ? span.x * (_anchorMax.x - _anchorMin.x) : span.y * (_anchorMax.y - _anchorMin.y));
    // Only the part the anchors don't supply is stored, so a later resize of the parent still
    // stretches the element if its anchors differ.
    if (i == 0)
        _sizeDelta.x = size - anchored;
    else
        _sizeDelta.y = size - anchored;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    if (vertical) {
        _anchorMin.y = _anchorMax.y = anchor;
        _sizeDelta.y = size;
        // For the top edge, inset 10, size 40 and pivot 0.5 give -10 - 20 = -30: the pivot is 30
        // below the edge and the element's top 10 below it.
        _anchoredPosition.y = end ? -inset - size * (1.0f - _pivot.y) : inset + size * _pivot.y;
    } else {
        _anchorMin.x = _anchorMax.x = anchor;
        _sizeDelta.x = size;
        _anchoredPosition.x = end ? -inset - size * (1.0f - _pivot.x) : inset + size * _pivot.x;
    }
    Changed();
}

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    Changed();
}

void RectTransform::Changed() {
    _layoutStamp = NextLayoutStamp();
    Apply();
    ApplyChildren();
}

void RectTransform::Apply() {
    SetLocalXY(AnchorReference() + _anchoredPosition);
}

void RectTransform::ApplyChildren() {
    for (Transform* child : children())
        if (RectTransform* rt = AsRectTransform(child)) {
            // A child's size or place may depend on this rectangle through its anchors, so its
            // stamp is renewed even if its local position turns out the same.
            rt->_layoutStamp = NextLayoutStamp();
            rt->Apply();
            rt->ApplyChildren();
        }
}

void RectTransform::SetLocalXY(Vector2 p) {
    // Recorded before the early return below, so OnTransformChanged compares against the latest
    // place and parent even when nothing had to move.
    _appliedLocal = p;
    _appliedParent = parent();
    Vector3 current = localPosition();
    if (current.x == p.x && current.y == p.y) return;
    // While the flag is set, OnTransformChanged ignores the change and doesn't read this write
    // back as an outside move.
    _applying = true;
    SetLocalPosition({p.x, p.y, current.z});
    _applying = false;
}

void RectTransform::OnTransformChanged() {
    if (_applying) return;
    _layoutStamp = NextLayoutStamp();
    Vector3 local = localPosition();
    Vector2 xy{local.x, local.y};
    if (parent() != _appliedParent) {
        _appliedParent = parent();
        // Placed under a new parent with its local values kept (a copy of a
        // template, a new element): it keeps its anchored place in the new parent.
        if (xy == _appliedLocal) {
            Apply();
            ApplyChildren();
            return;
        }
    }
    // Moved as a plain transform (a tween, a world position): the anchored
    // position follows.
    if (xy != _appliedLocal) {
        // The inverse of Apply: with the reference at x = -100, a move to local x = -60 becomes an
        // anchored x of 40.
        _anchoredPosition = xy - AnchorReference();
        _appliedLocal = xy;
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Matrix4x4& m = localToWorldMatrix();
    return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
            m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (const Vector3& p : c) {
        // The bounds are taken over the four corners because a turned or mirrored element may have
        // any of them as its extreme.
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

Vector2 RectTransform::worldCenter() const {
    Vector3 c = localToWorldMatrix().MultiplyPoint3x4(Vector3(rect().center()));
    return {c.x, c.y};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    // The screen looks along +z at the UI; intersect that line with this
    // element's plane.
    const Matrix4x4& m = localToWorldMatrix();
    Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
    Vector3 normal = Vector3::Cross(m.MultiplyVector(Vector3::right()), m.MultiplyVector(Vector3::up()));
    // The normal's z near zero means the plane is parallel to the view line, or a scale of zero
    // has flattened it; the division below would then blow up.
    if (std::fabs(normal.z) < 1e-9f) return false;
    Vector3 p{screenPoint.x, screenPoint.y, 0};
    // The line is p + t * (0, 0, 1), so its dot product with the normal reduces to t * normal.z,
    // and since p.z is 0, t is the z of the hit.
    float t = Vector3::Dot(origin - p, normal) / normal.z;
    Vector3 hit{p.x, p.y, t};
    Vector3 local = worldToLocalMatrix().MultiplyPoint3x4(hit);
    localPoint = {local.x, local.y};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Matrix4x4& m = localToWorldMatrix();
    const Rect r = rect();
    // Not turned about any axis (nearly every element): scale and move only, so the
    // test needs no inverse.
    if (m.m[0][1] == 0 && m.m[0][2] == 0 && m.m[1][0] == 0 && m.m[1][2] == 0) {
        // A negative scale swaps the two edges, hence the min and max in the test below.
        float x0 = m.m[0][0] * r.xMin() + m.m[3][0], x1 = m.m[0][0] * r.xMax() + m.m[3][0];
        float y0 = m.m[1][1] * r.yMin() + m.m[3][1], y1 = m.m[1][1] * r.yMax() + m.m[3][1];
        return std::min(x0, x1) <= screenPoint.x && screenPoint.x <= std::max(x0, x1) &&
               std::min(y0, y1) <= screenPoint.y && screenPoint.y <= std::max(y0, y1);
    }
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && r.Contains(local);
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = this; t; t = t->parent())
        if (GameObject* go = t->gameObject())
            if (Canvas* c = go->GetComponent<Canvas>()) return c;
    return nullptr;
}
