#pragma once
// Base of the shapes that take part in physics: ray casts and overlaps see
// them, triggers report what passes through them, and solid ones stop bodies
// and character movers. Geometry is given in the object's local space and
// follows its world transform, scale included (a sphere takes the largest
// scale axis, a capsule its axis' scale for the height and the larger of the
// other two for the radius, as a scaled sphere or capsule must stay round).
//
//   auto* box = table->AddComponent<BoxCollider>();
//   box->SetSize({1.2f, 0.05f, 0.7f});
//   box->SetCenter({0, 0.875f, 0});
//   auto* zone = goal->AddComponent<SphereCollider>();
//   zone->isTrigger = true;
//
// The shape's fields are set through setters: a change queues the collider
// with the physics world, as a move of its transform does, so the next query
// sees it and the world never has to check colliders that did not change.
//
// A collider registers with the physics world while it is enabled on an
// active object; disabling it (or its object) ends its trigger and collision
// pairs with an exit callback. The collider belongs to the Rigidbody on its
// object or the nearest ancestor that has one (attachedRigidbody); without a
// body it is static, although it may still be moved by its transform.
#include "engine/core/Component.h"
#include "engine/core/FilterField.h"
#include "engine/core/TransformObserver.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include <cstdint>

class Rigidbody;
class PhysicsWorld;

// The local description of a collider's shape; the world compares it between
// steps to notice edited fields.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    // A character mover's capsule stands upright whatever its object's rotation.
    bool upright = false;
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z
    Vector3 center;
    Vector3 size{1, 1, 1}; // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end

    bool operator==(const ColliderShape& o) const {
        return kind == o.kind && upright == o.upright && direction == o.direction && center == o.center &&
               size == o.size && radius == o.radius && height == o.height;
    }
    bool operator!=(const ColliderShape& o) const { return !(*this == o); }
};

class Collider : public Component, private TransformObserver {
public:
    ~Collider() override;

    // Centre of the shape in the object's local space.
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center);
    // A trigger reports overlaps through OnTriggerEnter/Stay/Exit and stops nothing.
    FilterField<bool> isTrigger = false;
    PhysicMaterial material;

    // World-space axis-aligned box around the shape; empty (zero size at the
    // object's position) while the collider is not live.
    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;

    // This collider alone, as Physics::Raycast would see it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point of the shape nearest to `position`; `position` itself when inside.
    Vector3 ClosestPoint(const Vector3& position) const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // The world it is registered with; null while not live.
    PhysicsWorld* world() const { return _world; }
    // A subclass's setter calls this after changing its part of the shape.
    void ShapeChanged();
    // Assigns a shape field and tells the world when the value changed.
    template <typename T> void SetShapeField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ShapeChanged();
    }

private:
    friend class PhysicsWorld;
    // A bone moves many times a frame: once queued, the rest need no call.
    void OnTransformMoved() override {
        if (!_queued) Queue();
    }
    // Queues the collider with its world to sync before its next use.
    void Queue();

    Vector3 _center;
    PhysicsWorld* _world = nullptr; // set while registered
    int _slot = -1;                 // index into the world's collider table
    bool _queued = false;           // in the world's list to sync before its next use
    // A shape field may differ from what the world last read of shape(); only
    // the setters change those fields, and the world reads shape() again only
    // after one of them ran (or when the collider registers).
    bool _shapeEdited = true;
};
