#pragma once
// A capsule along one local axis (`direction` 0 x, 1 y, 2 z): `height` end to
// end including both caps; a height below twice the radius makes it a sphere.
#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { SetShapeField(_radius, radius); }
    float height() const { return _height; }
    void SetHeight(float height) { SetShapeField(_height, height); }
    int direction() const { return _direction; }
    void SetDirection(int direction) { SetShapeField(_direction, direction); }

    ColliderShape shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};
