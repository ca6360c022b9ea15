/*
 * Collects what callers ask of a body between physics steps and passes registration, sleep and
 * centre-of-mass requests to the physics world. Forces and move targets are only stored here, and
 * no method writes the transform. Methods that use _world test it first, so a body that is not
 * registered still answers.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include <cmath>

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Rigidbody::~Rigidbody() {
    // Normally OnDisable has unregistered already; this is the safety net.
    if (_world) _world->Unregister(this, false);
}

void Rigidbody::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().Register(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(this);
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Only the three rotation bits change: FreezeAll (126) with false becomes 126 & ~112 = 14,
    // which is FreezePosition.
    uint32_t bits = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    uint32_t c = static_cast<uint32_t>(constraints);
    constraints = static_cast<RigidbodyConstraints>(value ? c | bits : c & ~bits);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return _world ? _world->CenterOfMass(this) : transform()->position();
}

void Rigidbody::MovePosition(const Vector3& p) {
    // A rejected target leaves an earlier pending one in place; otherwise the last call before the
    // step wins.
    if (!Finite(p)) return;
    _movePosition = p;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || !std::isfinite(r.w)) return;
    _moveRotation = r.normalized();
    _hasMoveRotation = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A kinematic body is moved, not pushed; junk input would reach the transform.
    if (isKinematic || !Finite(force)) return;
    switch (mode) {
    case ForceMode::Force:
        _force += force;
        break;
    case ForceMode::Acceleration:
        // Mass is read at the call, so changing it later does not rescale what is already
        // gathered.
        _force += force * mass;
        break;
    case ForceMode::Impulse:
        _impulse += force;
        break;
    case ForceMode::VelocityChange:
        _impulse += force * mass;
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic || !Finite(torque)) return;
    switch (mode) {
    case ForceMode::Force:
        _torque += torque;
        break;
    case ForceMode::Impulse:
        _angularImpulse += torque;
        break;
    // These two ignore the inertia, so they go straight to the spin.
    case ForceMode::Acceleration:
        // Takes effect at the call, not at the step: 5 with a fixed step of 0.02 adds 0.1 to the
        // spin at once.
        angularVelocity += torque * Time::fixedDeltaTime;
        break;
    case ForceMode::VelocityChange:
        angularVelocity += torque;
        break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic || !Finite(force) || !Finite(position)) return;
    AddForce(force, mode);
    // The lever arm starts at the centre of mass, so a force applied exactly there adds no torque.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::Sleep() {
    if (_world)
        _world->Sleep(this);
    else if (!isKinematic)
        _sleeping = true;
}

void Rigidbody::WakeUp() {
    if (_world)
        _world->Wake(this);
    else
        _sleeping = false;
}
