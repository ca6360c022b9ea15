#pragma once
// An oriented box: `size` along the object's local axes, around `center`.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    ColliderShape shape() const override;
};
