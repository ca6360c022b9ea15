/*
 * Helpers build a scene, and the fixture records what happens in it. Place creates the object and
 * sets its pose, and the shape helpers add a collider to it and return that collider for further
 * setup. Listen ties an object's callbacks to the fixture's one list, Steps runs the engine, and
 * Take hands over what was heard since the last Take.
 */
#pragma once
// Small scenes for the physics tests: shapes placed in one call, and a
// behaviour that writes down every physics callback it hears.
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <vector>

namespace physics_test {

// Converts from nested braces with the tail left out: {{10, 0, 0}} is a position alone, unturned
// and at scale one.
struct Pose {
    Pose(const Vector3& p = {}, const Vector3& e = {}, const Vector3& s = Vector3::one())
        : position(p), euler(e), scale(s) {}
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The pose is local, so under a parent it is relative to that parent.
inline GameObject* Place(const std::string& name, const Pose& pose, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pose.position);
    go->transform()->SetLocalEulerAngles(pose.euler);
    go->transform()->SetLocalScale(pose.scale);
    return go;
}

inline BoxCollider* Box(const std::string& name, const Pose& pose, const Vector3& size = {1, 1, 1},
                        Transform* parent = nullptr) {
    auto* c = Place(name, pose, parent)->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
}

inline SphereCollider* Sphere(const std::string& name, const Pose& pose, float radius = 0.5f,
                              Transform* parent = nullptr) {
    auto* c = Place(name, pose, parent)->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    return c;
}

inline CapsuleCollider* Capsule(const std::string& name, const Pose& pose, float radius, float height,
                                int direction = 1) {
    auto* c = Place(name, pose)->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetDirection(direction);
    return c;
}

template <typename T> T* Trigger(T* collider) {
    collider->isTrigger = true;
    return collider;
}

// Writes "<own name>:<callback>:<other's object name>".
class CallbackLog : public Behaviour {
public:
    // While this is null, callbacks are dropped without a trace; Listen sets it.
    std::vector<std::string>* out = nullptr;
    std::function<void(Collider*)> onTriggerEnter;

    void OnTriggerEnter(Collider* other) override {
        Write("TriggerEnter", other);
        // Calls a copy, so a hook may replace or clear onTriggerEnter without destroying the
        // function it is running in.
        if (auto hook = onTriggerEnter) hook(other);
    }
    void OnTriggerStay(Collider* other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Write("CollisionEnter", c.collider); }
    void OnCollisionStay(const Collision& c) override { Write("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.collider); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        Write("ControllerHit", hit.collider);
    }

private:
    void Write(const char* what, Collider* other) {
        if (out) out->push_back(gameObject()->name + ":" + what + ":" + other->gameObject()->name);
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsWorld& world() { return engine.Service<PhysicsWorld>(); }
    // Physics steps of exactly one fixed step each.
    void Steps(int count) { Frames(count, Time::fixedDeltaTime); }
    // Listeners share one list, so entries from several objects stand in the order the callbacks
    // came.
    CallbackLog* Listen(GameObject* go) {
        auto* log = go->AddComponent<CallbackLog>();
        log->out = &calls;
        return log;
    }
    // The swap empties calls but leaves it at the same address, so the pointers held by listeners
    // stay good.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
};

} // namespace physics_test
