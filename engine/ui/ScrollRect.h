#pragma once
// A scrolling view: a drag inside the viewport moves the content, which stays
// covering the viewport (Clamped) or springs back after the finger lets go
// (Elastic); a flick keeps moving and slows down. A button inside still clicks when
// tapped; a drag that starts on it scrolls instead.
//
//   auto* scroll = view->AddComponent<ScrollRect>();
//   scroll->content = contentRect;  scroll->viewport = viewportRect;
//   scroll->horizontal = false;
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    // 0..1 per axis: (0, 0) shows the bottom-left end of the content, (0, 1) the top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // How far the content lies outside its allowed range (content units).
    Vector2 Overshoot(Vector2 contentPosition) const;
    void SetContentPosition(Vector2 position);

    bool _dragging = false;
    int _dragPointer = -1;
    Vector2 _pointerStartLocal;
    Vector2 _contentStart;
    Vector2 _velocity;
    Vector2 _previousPosition;
    Vector2 _springVelocity;
};
