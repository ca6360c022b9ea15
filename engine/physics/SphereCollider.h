#pragma once
// A ball of `radius` around `center`, in the object's local space.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;
};
