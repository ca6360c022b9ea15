#pragma once
// A ball of `radius` around `center`, in the object's local space.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { SetShapeField(_radius, radius); }

    ColliderShape shape() const override;

private:
    float _radius = 0.5f;
};
