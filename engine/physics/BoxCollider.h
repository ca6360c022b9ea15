#pragma once
// An oriented box: `size` along the object's local axes, around `center`.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& size) { SetShapeField(_size, size); }

    ColliderShape shape() const override;

private:
    Vector3 _size{1, 1, 1};
};
