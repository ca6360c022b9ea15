#pragma once
// Records handed to behaviours by the physics callbacks. Each is built for the
// receiving side: `collider` is always the other party of the contact.
#include "engine/math/Vector3.h"
#include <vector>

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          // unit, pointing from the other collider towards this one
    float separation = 0.0f; // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // its object
    Rigidbody* rigidbody = nullptr;   // its body, null when static
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one at the first contact.
    Vector3 relativeVelocity;
    // Total impulse the contact applied in the last step.
    Vector3 impulse;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

// One collider touched during CharacterController::Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;           // on the touched surface
    Vector3 normal;          // of the touched surface, towards the controller
    Vector3 moveDirection;   // unit direction of the move that hit
    float moveLength = 0.0f; // how far that move still had to go

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};
