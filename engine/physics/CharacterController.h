#pragma once
// The capsule mover of walking characters: Move() slides the capsule along
// what it meets instead of stopping dead, climbs steps up to `stepOffset`,
// walks up slopes up to `slopeLimit` degrees, and pushes dynamic bodies out of
// its way. It is a collider itself (an upright capsule that ignores its
// object's rotation), so rays and overlaps find it and rigid bodies bump into
// it; it never moves unless Move is called.
//
//   CollisionFlags flags = controller->Move(Vector3(0, fallSpeed * dt, 0));
//   if (controller->isGrounded()) fallSpeed = 0;
//
// Every collider touched during a move is reported to the behaviours of the
// controller's object through OnControllerColliderHit, before Move returns.
// isGrounded tells whether the last move touched ground below: a move down
// onto it, or a level walk across it (one that leaves an edge is not
// grounded). A move shorter than `minMoveDistance` moves nothing and reports
// nothing, so a character at rest keeps a little downward motion to stay grounded.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include <cstdint>

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline constexpr bool HasAny(CollisionFlags set, CollisionFlags bits) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

class CharacterController : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { SetShapeField(_radius, radius); }
    // End to end, caps included.
    float height() const { return _height; }
    void SetHeight(float height) { SetShapeField(_height, height); }
    float slopeLimit = 45.0f; // steepest walkable surface, degrees from level
    float stepOffset = 0.3f;  // tallest ledge climbed without a jump
    float skinWidth = 0.08f;  // gap kept between the capsule and what it touches
    float minMoveDistance = 0.001f;
    // Moved dynamic bodies get at least the mover's speed along the push,
    // scaled by this; 0 turns pushing off.
    float pushPower = 1.0f;

    CollisionFlags Move(const Vector3& motion);

    bool isGrounded() const { return HasAny(_flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return _flags; }
    // Displacement of the last move over the frame (or step) time it ran in.
    Vector3 velocity() const { return _velocity; }

    ColliderShape shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
};
