#pragma once
// The Transform of a UI element: a rectangle placed relative to its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
//   GameObject* go = GameObject::Create<RectTransform>("openDot", hud->transform());
//   auto* rt = static_cast<RectTransform*>(go->transform());
//   rt->SetAnchors({0, 1}, {0, 1});      // top-left corner of the parent
//   rt->SetPivot({0, 1});
//   rt->SetAnchoredPosition({40, -40});  // 40 units in from the corner
//   rt->SetSizeDelta({200, 120});        // with equal anchors: the size itself
//
// Anchors are fractions of the parent's rectangle; when they are equal the element
// keeps its size, when they differ it stretches with the parent (sizeDelta is then
// what it adds to the anchored span). The anchored position is where the pivot
// stands relative to the anchor reference point: (0, 0) on a centre-anchored child
// is the centre of the parent. Under a Canvas, world coordinates are screen pixels,
// so world corners and screen rectangles are the same thing.
//
// Moving the transform directly (SetLocalPosition, a tween of the position) moves
// the anchored position with it; resizing the parent moves children by their anchors.
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include <array>
#include <typeinfo>

class Canvas;

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() : Transform(ReactsToChanges{}) {}

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` away from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // The rectangle in local space; (0, 0) is the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners: screen pixels under a Canvas.
    Rect worldRect() const;
    Vector2 worldCenter() const;
    // The point of this element's plane under a screen point, in local space;
    // false when the plane is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The nearest Canvas up the parent chain (this object's own included).
    Canvas* canvas() const;
    // Renewed whenever this rectangle's size or place may have changed; a stamp
    // is never shown twice, by this rectangle or any other.
    uint64_t layoutStamp() const { return _layoutStamp; }

protected:
    void OnTransformChanged() override;

private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void Apply();         // local position from the anchored position
    void ApplyChildren(); // after this rectangle's size changed
    void SetLocalXY(Vector2 p);
    void Changed(); // size, anchors or pivot: this element and its children move
    static uint64_t NextLayoutStamp();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _appliedLocal; // the local x, y this class set last
    const Transform* _appliedParent = nullptr;
    bool _applying = false;
    uint64_t _layoutStamp = NextLayoutStamp();
};

// The RectTransform of an object, or null when it has a plain Transform.
class GameObject;
RectTransform* RectTransformOf(const GameObject* go);
// A transform as a RectTransform, or null: a test of its exact type, which the
// class being final allows, at a fraction of a cast's cost (layout and ray
// casts ask for every element, every frame).
inline RectTransform* AsRectTransform(Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRectTransform(const Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}
