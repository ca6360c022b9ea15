/*
 * Ties a collider to the physics world and answers queries about its single shape. Enabling
 * registers it, shape edits queue it there, and disabling unregisters it. While registered, bounds
 * and attached body come from the world; Raycast and ClosestPoint instead rebuild the shape from
 * shape() and the current transform, so they need no sync.
 */
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include <cmath>

Collider::~Collider() {
    // Normally OnDisable has unregistered already; this is the safety net.
    if (_world) _world->Unregister(this, false);
}

void Collider::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().Register(this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(this);
}

void Collider::SetCenter(const Vector3& center) {
    SetShapeField(_center, center);
}

void Collider::ShapeChanged() {
    // Set even without a world, where Queue does nothing, so an edit made while unregistered stays
    // marked.
    _shapeEdited = true;
    Queue();
}

void Collider::Queue() {
    if (_world) _world->QueueSync(this);
}

Bounds Collider::bounds() const {
    if (_world) return _world->WorldBounds(this);
    return Bounds(transform()->position(), Vector3::zero());
}

Rigidbody* Collider::attachedRigidbody() const {
    if (_world) return _world->AttachedBody(this);
    // The climb starts at the object itself, so the nearest active, enabled body wins.
    for (Transform* t = transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The negated test also rejects a NaN distance. A zero direction fails, as does one of length
    // 0.7, whose square is 0.49.
    if (!isActiveAndEnabled() || !(maxDistance >= 0.0f) || ray.direction.sqrMagnitude() < 0.5f) return false;
    PhysicsGeometry::WorldShape s = PhysicsGeometry::MakeWorldShape(shape(), *transform());
    float t;
    Vector3 n;
    if (!PhysicsGeometry::RayShape(ray.origin, ray.direction, maxDistance, s, t, n)) return false;
    // Written only after a hit; a miss leaves the caller's record untouched.
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = n;
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return PhysicsGeometry::ClosestPoint(PhysicsGeometry::MakeWorldShape(shape(), *transform()), position);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = _size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = _radius;
    return s;
}

// Values are local and unscaled; the transform is applied later, in MakeWorldShape.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}
