#pragma once
// Behaviours are the scripted components: besides the lifecycle of Component
// they get Start (before their first frame), FixedUpdate (every physics step),
// Update, LateUpdate, physics callbacks, and can run routines (timed sequences).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include <cstdint>

class Collider;
struct Collision;
struct ControllerColliderHit;

class Behaviour : public Component {
public:
    virtual void Start() {}
    // The empty versions note that they ran: the engine then leaves this
    // behaviour out of that call's pass, as calling it again would do nothing.
    // An override therefore never calls them.
    virtual void FixedUpdate() { _emptyCalls |= kEmptyFixedUpdate; }
    virtual void Update() { _emptyCalls |= kEmptyUpdate; }
    virtual void LateUpdate() { _emptyCalls |= kEmptyLateUpdate; }

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Runs the routine at once up to its first wait; the engine resumes it after
    // every frame's Update until it ends, is stopped, or this behaviour's object
    // is destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    bool hasStarted() const { return _started; }

protected:
    Behaviour() : Component(true) {}

private:
    friend class Engine;
    enum : uint8_t { kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4 };
    bool _started = false;
    bool _startQueued = false;
    uint8_t _emptyCalls = 0; // which of the three per-frame calls this one's class leaves empty
};

inline Behaviour* AsBehaviour(Component* c) {
    return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}
