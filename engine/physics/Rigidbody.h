#pragma once
// A body the physics world moves: gravity, forces, contacts with friction and
// bounce. It moves its own object's transform; colliders on the object and its
// children (down to the next body) make up its shape, and their volumes spread
// the mass. A kinematic body is moved only by MovePosition/MoveRotation or its
// transform, pushes dynamic bodies and is never pushed.
//
//   auto* rb = ball->AddComponent<Rigidbody>();
//   rb->mass = 0.2f;
//   rb->velocity = {0, 0, 2};       // read and written directly, as by a stick each frame
//   rb->AddForce({0, 50, 0});      // Force mode: applied over the next step
//
// Writing the transform (a teleport) or the velocity wakes a resting body. A
// body that has stayed nearly still for half a second sleeps together with the
// bodies it rests on, and wakes when something touches or moves it.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include <cstdint>

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;         // linear damping per second
    float angularDrag = 0.05f; // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f; // radians per second
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold = 0.005f;

    // World-space, metres and radians per second. Writes take effect at the next step.
    Vector3 velocity;
    Vector3 angularVelocity;

    bool freezeRotation() const { return HasAny(constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool value);

    Vector3 position() const;
    Quaternion rotation() const;
    // Centre of mass in world space, from the colliders' volumes (the object's
    // position when it has no solid collider).
    Vector3 worldCenterOfMass() const;

    // Moves the body there during the next step; a kinematic body gets the
    // velocity that carries it there, so what it pushes moves with it.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return _sleeping; }
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    int _slot = -1;
    bool _sleeping = false;
    // Forces and impulses gathered since the last step.
    Vector3 _force, _torque, _impulse, _angularImpulse;
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
};
