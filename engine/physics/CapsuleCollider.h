#pragma once
// A capsule along one local axis (`direction` 0 x, 1 y, 2 z): `height` end to
// end including both caps; a height below twice the radius makes it a sphere.
#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override;
};
