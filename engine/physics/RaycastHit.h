#pragma once
// What a ray or overlap query found. The collider pointer is valid for as long
// as that collider lives; keep a Ref<Collider> to hold on to it across frames.
#include "engine/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;     // unit, facing back along the ray
    float distance = 0; // from the ray's origin along its direction

    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};
