#pragma once
// Behaviours are the scripted components: besides the lifecycle of Component
// they get Start (before their first frame), FixedUpdate (every physics step),
// Update, LateUpdate, physics callbacks, and can run routines (timed sequences).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Collider;
struct Collision;
struct ControllerColliderHit;

class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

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
    bool _started = false;
    bool _startQueued = false;
};

inline Behaviour* AsBehaviour(Component* c) {
    return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}
