/*
 * Hands the move to the physics world and keeps its outcome; hit callbacks run inside
 * MoveCharacter, before the new flags and velocity are stored.
 */
#include "engine/physics/CharacterController.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

CollisionFlags CharacterController::Move(const Vector3& motion) {
    Vector3 moved;
    _flags = world() ? world()->MoveCharacter(this, motion, moved) : CollisionFlags::None;
    float dt = Time::deltaTime;
    // Uses the distance actually covered, not the one asked for: 0.1 in 0.02 s gives 5.
    _velocity = dt > 0.0f ? moved / dt : Vector3::zero();
    return _flags;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.upright = true;
    s.direction = 1;
    s.center = center();
    s.radius = _radius;
    s.height = _height;
    return s;
}
