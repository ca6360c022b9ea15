#pragma once
// The server behind the physics components: it keeps every live collider in a
// dynamic AABB tree (refreshed from Transform::changeStamp and the colliders'
// fields), answers the queries of Physics.h, and in FixedStep integrates the
// bodies, resolves their contacts with sequential impulses (warm started,
// friction, restitution, split-impulse penetration recovery, sleeping
// islands) and then delivers trigger and collision callbacks.
//
// Callback order within one step: exits, then enters, then stays, each in the
// order the pairs were first seen. Each goes to the live behaviours of both
// colliders' objects (and of the bodies' objects, when the collider sits on a
// child). A pair ends with an exit as soon as either side is disabled,
// deactivated or destroyed, delivered at that moment so the leaving collider
// is still readable; nothing is delivered to a scene that is being unloaded.
//
// Tests and tools reach it as Engine::Current().Service<PhysicsWorld>().
#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include <cstdint>
#include <memory>
#include <vector>

class Behaviour;
struct PendingExit;
struct PhysicsWorldState;
namespace PhysicsGeometry {
struct Aabb;
}

class PhysicsWorld : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    int solverIterations = 10;
    // Contacts closer than this are generated ahead of touching, so fast
    // bodies do not pass through thin tables.
    float contactOffset = 0.01f;
    // Approach speed below which impacts do not bounce, metres per second.
    float bounceThreshold = 2.0f;

    int Order() const override { return -100; }
    void FixedStep() override;
    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

    // --- queries (Physics.h forwards here)
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask,
                     QueryTriggerInteraction triggers);
    void SyncTransforms();
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // --- figures for tests and benchmarks
    int colliderCount() const;
    int bodyCount() const;
    int awakeBodyCount() const;
    int contactCount() const;       // solid contact points solved in the last step
    uint64_t replayedMoves() const; // character moves answered from memory

    // --- used by the components
    void Register(Collider* collider);
    // `tell` false ends the pairs without exits: a component's destructor
    // cannot be handed to callbacks any more.
    void Unregister(Collider* collider, bool tell = true);
    // The collider's transform or shape changed: sync it before the next use.
    void QueueSync(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body, bool tell = true);
    void Wake(Rigidbody* body);
    void Sleep(Rigidbody* body);
    Rigidbody* AttachedBody(const Collider* collider);
    Bounds WorldBounds(const Collider* collider);
    Vector3 CenterOfMass(const Rigidbody* body);
    CollisionFlags MoveCharacter(CharacterController* controller, const Vector3& motion, Vector3& moved);

private:
    void SyncAll();
    bool SyncEntry(int slot);
    bool SyncChanged(int slot); // SyncEntry for a collider that may have changed
    int ResolveBody(const Collider* collider) const;
    // The body of the collider in the slot, synced first.
    Rigidbody* SyncedBody(int colliderSlot);
    void WakeAround(const PhysicsGeometry::Aabb& box);
    // Whether a body sleeps, which a move could wake.
    bool AnyAsleep() const;
    void WakeSlot(int body);
    void DropPairs(int colliderSlot, bool solidOnly, bool tell = true);
    void EndPair(uint64_t key);
    void DeliverExit(const PendingExit& exit);
    // Live behaviours that hear about this collider: its object's, and its
    // body's object's when that is another object. Shared, so a caller can go
    // through the list while callbacks add components or colliders.
    // With `triggers`, only those with trigger callbacks of their own: a call
    // of Behaviour's, which do nothing, would change nothing.
    std::shared_ptr<const std::vector<Ref<Behaviour>>> Receivers(Collider* collider, bool triggers);
    void FlushPendingExits();
    // The step, in PhysicsStep.cpp.
    void PrepareBodies(float dt);
    void GenerateContacts(float dt);
    void SolveContacts(float dt);
    void IntegratePositions(float dt);
    void UpdateSleep(float dt);
    void FindTriggerPairs();
    void DeliverStepEvents();

    std::unique_ptr<PhysicsWorldState> _state;
};
