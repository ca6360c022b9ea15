#pragma once
// The physics world's tables, shared by its parts (registration and queries,
// the step and its callbacks, the character mover). Internal to physics.
#include "engine/core/FilterField.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/DynamicTree.h"
#include "engine/physics/MoveMemory.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayMemory.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Behaviour;
class GameObject;

namespace PhysicsGeometry {

// Row-major 3x3 for inertia tensors.
struct Mat3 {
    float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    static Mat3 Diagonal(const Vector3& d) {
        Mat3 r;
        r.m[0][0] = d.x, r.m[1][1] = d.y, r.m[2][2] = d.z;
        return r;
    }
    Vector3 operator*(const Vector3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator+(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][j] + o.m[i][j];
        return r;
    }
    Mat3 Inverse() const;
    // R * diag(d) * R^T for the rotation whose columns are the axes.
    static Mat3 Rotated(const Vector3 axes[3], const Vector3& d);
};

} // namespace PhysicsGeometry

struct ColliderEntry {
    Collider* collider = nullptr; // null while the slot is free
    Transform* transform = nullptr;
    Ref<Transform> observed; // the transform we listen to, to stop listening safely
    uint64_t stamp = 0;
    uint64_t bodyEpoch = 0;
    uint64_t hierarchy = 0; // Transform::HierarchyStamp() when `body` was resolved
    uint64_t order = 0;     // registration sequence: stable result and callback order
    uint64_t changedAt = 0; // PhysicsWorldState::changeSerial when the shape or proxy last changed
    uint64_t fatAt = 0;     // PhysicsWorldState::fatSerial when its proxy's fat box was last set
    ColliderShape local;
    PhysicsGeometry::WorldShape shape;
    PhysicsGeometry::Aabb aabb;
    int proxy = PhysicsGeometry::DynamicTree::Null;
    int body = -1;
    bool character = false;
    // The behaviours that hear about this collider, kept until a component
    // comes or goes anywhere or the owning body changes.
    std::shared_ptr<const std::vector<Ref<Behaviour>>> receivers;
    // Those of them with trigger callbacks of their own.
    std::shared_ptr<const std::vector<Ref<Behaviour>>> triggerReceivers;
    uint64_t receiversStamp = 0;
    const Rigidbody* receiversBody = nullptr;
};

struct BodyEntry {
    Rigidbody* rb = nullptr; // null while the slot is free
    Transform* transform = nullptr;
    uint64_t stamp = 0;                // the transform's stamp after our own last write
    Vector3 leftVelocity, leftAngular; // as the last step left them, to notice writes
    std::vector<int> colliders;        // solid colliders, rebuilt each step
    // Per step.
    Vector3 invMass; // per world axis, so a frozen axis takes no impulse
    float mass = 1.0f;
    PhysicsGeometry::Mat3 invInertia;
    Vector3 com;
    Vector3 v, w, pv, pw; // velocities and the split-impulse pseudo velocities
    float extent = 0.5f;
    float sleepTime = 0.0f;
    int island = -1;
    bool inStep = false; // integrated and in contact generation this step
    bool IsDynamic() const { return rb && !rb->isKinematic; }
};

// An exit owed to the two sides of a pair that no longer exists.
struct PendingExit {
    // Raw pointers too: a collider destroyed inside a callback is dead to its
    // Ref but its memory lasts until the end of the frame, and the exit is
    // delivered within the same step.
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
    Ref<Collider> a, b;
    bool trigger = false;
    Vector3 relativeVelocity;
    uint64_t seq = 0;
};

// A pair's news of one step, delivered after the step in phase and pair order.
struct StepEvent {
    enum class Phase { Enter, Stay, Exit };
    Phase phase;
    uint64_t key;
    uint64_t seq;
};

struct PhysicsWorldState {
    std::vector<ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyEntry> bodies;
    std::vector<int> freeBodies;
    PhysicsGeometry::DynamicTree tree;
    // Colliders whose transform or shape changed since they were last synced;
    // a change of bodies (bodyEpoch) syncs every collider instead.
    // The first slots are kept as bits, which come out in slot order and once
    // each; the list holds the later ones.
    static constexpr int kDirtyBits = 64;
    uint64_t dirtySlots = 0;
    std::vector<int> dirty;
    void Queue(int slot) {
        if (slot < kDirtyBits)
            dirtySlots |= uint64_t{1} << slot;
        else
            QueueInList(slot);
    }
    // Out of line, so that queueing a bit saves no registers for it.
    void QueueInList(int slot);
    std::vector<int> syncing;
    uint64_t syncedBodyEpoch = 0;
    // Whether SyncAll has anything to do; asked inline before each query.
    bool NeedsSync() const { return syncedBodyEpoch != bodyEpoch || dirtySlots != 0 || !dirty.empty(); }
    // Buffers reused from step to step so a steady step allocates nothing.
    std::vector<int> candidates;
    // The colliders in the tree in slot order with their objects, and the
    // triggers among them: what a step's trigger pairs are sought among. Kept
    // while no collider comes or goes, enters or leaves the tree (treeSerial)
    // and no trigger flag changes (FilterStamp).
    struct InTree {
        int slot;
        const GameObject* object;
    };
    std::vector<InTree> inTree;
    std::vector<int> triggersInTree;
    uint64_t inTreeSerial = 0, inTreeFilterStamp = 0;
    // The colliders in the tree near the triggers, with their boxes and
    // bodies, side by side, as a step's triggers go through them (see
    // FindTriggerPairs).
    struct Placed {
        PhysicsGeometry::Aabb box;
        int slot;
        int body;
        const GameObject* object;
    };
    std::vector<Placed> placed;
    std::vector<PendingExit> stepExits;
    std::vector<StepEvent> stepEvents;
    PairTable pairs;
    uint64_t nextOrder = 1;
    // Counts changes of collider shapes and proxies, for RayMemory.
    uint64_t changeSerial = 0;
    // Counts the fat boxes set in the tree (a proxy made or moved out of its
    // old box), for RayMemory: each box set gets a serial of its own.
    uint64_t fatSerial = 0;
    // The slot of each of the last changes, by serial, as its bit in a small
    // world's slot mask (none past the first 64 slots): the colliders changed
    // since a remembered ray was cast, without a look at every collider.
    static constexpr size_t kChangeLog = 256;
    std::array<uint64_t, kChangeLog> changeLog{};
    void MarkChanged(ColliderEntry& e, int slot) {
        e.changedAt = ++changeSerial;
        changeLog[changeSerial % kChangeLog] =
            slot < static_cast<int>(RayMemory::kMaxColliders) ? uint64_t{1} << slot : 0;
    }
    RayMemory rays;
    // The slots changed after serial `since` up to serial `upTo`, from the log:
    // rays cast one after another with nothing changed between them share
    // their serial, and the next frame's casts ask for the same span again.
    struct ChangedSpan {
        uint64_t since = 0, upTo = 0;
        uint64_t slots = 0;
    };
    ChangedSpan changedSpan;
    MoveMemory moves;
    // What a remembered ray's filter reads of each collider in the tree, side
    // by side in slot order; rebuilt once colliders come or go, enter or leave
    // the tree (treeSerial), or the table of entries moves.
    struct RayCandidate {
        const Collider* collider;
        const FilterField<int>* layer;
        const uint64_t* changedAt;
        int slot;
    };
    std::vector<RayCandidate> rayCandidates;
    uint64_t treeSerial = 1;
    uint64_t rayCandidatesSerial = 0;
    // What the filters of remembered rays let through, one bit a slot, by
    // mask and trigger rule; kept while the tree keeps its colliders
    // (treeSerial) and no layer or trigger flag changes (FilterStamp).
    struct RayFilter {
        uint32_t layerMask;
        bool hitTriggers;
        uint64_t passing;
    };
    std::array<RayFilter, 4> rayFilters{};
    size_t rayFilterCount = 0, nextRayFilter = 0;
    uint64_t rayFiltersTreeSerial = 0, rayFiltersStamp = 0;
    uint64_t nextSeq = 1;
    uint64_t bodyEpoch = 1;
    int64_t step = 0;
    int lastContactCount = 0;
    uint32_t ignoreLayers[32] = {};
    int delivering = 0;
    std::vector<PendingExit> pendingExits;
    std::vector<Pair*> solve; // this step's contacts, in a stable order
    Scene* unloadingScene = nullptr;
};

// Shared helpers of the world's parts.
namespace PhysicsInternal {
PhysicsGeometry::Aabb ToAabb(const Bounds& b);
PhysicsGeometry::Aabb Fatten(const PhysicsGeometry::Aabb& box, float margin);
bool LayersCollide(const PhysicsWorldState& s, int layerA, int layerB);
} // namespace PhysicsInternal
