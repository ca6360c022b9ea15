// Registration, the broad phase's upkeep and the scene queries.
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldState.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

using namespace PhysicsGeometry;

namespace {
// Fat boxes let a collider wander this far before the tree is touched.
constexpr float kFatMargin = 0.1f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A zero when every coordinate is finite, else NaN: a finite value times zero
// is a zero, an infinity or NaN times zero is NaN, and zeros add up to a zero.
// Sums of these test many values at once without a branch each.
float ZeroIfFinite(const Vector3& v) {
    return v.x * 0.0f + v.y * 0.0f + v.z * 0.0f;
}

// Whether a world shape and its box can go into the tree. A sphere's axes and
// a capsule's first and last are the fixed defaults, which are finite.
bool Placeable(const WorldShape& shape, const Aabb& box) {
    float zero = ZeroIfFinite(box.lo) + ZeroIfFinite(box.hi) + ZeroIfFinite(shape.axis[1]);
    if (shape.isBox()) zero += ZeroIfFinite(shape.axis[0]) + ZeroIfFinite(shape.axis[2]);
    return zero == 0.0f;
}

int LayerOf(const Collider* c) {
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 ? layer : 0;
}

bool Passes(const ColliderEntry& e, uint32_t mask, bool hitTriggers) {
    if (!e.collider || e.proxy == DynamicTree::Null) return false;
    if (e.collider->isTrigger && !hitTriggers) return false;
    return (mask & (1u << LayerOf(e.collider))) != 0;
}
} // namespace

// --- shared helpers

namespace PhysicsGeometry {
Mat3 Mat3::Inverse() const {
    const auto& a = m;
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    Mat3 r;
    if (std::fabs(det) < 1e-20f) return r;
    float inv = 1.0f / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    return r;
}

Mat3 Mat3::Rotated(const Vector3 axes[3], const Vector3& d) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] =
                axes[0][i] * d.x * axes[0][j] + axes[1][i] * d.y * axes[1][j] + axes[2][i] * d.z * axes[2][j];
    return r;
}
} // namespace PhysicsGeometry

namespace PhysicsInternal {
Aabb ToAabb(const Bounds& b) {
    return {b.min(), b.max()};
}

Aabb Fatten(const Aabb& box, float margin) {
    Vector3 m(margin, margin, margin);
    return {box.lo - m, box.hi + m};
}

bool LayersCollide(const PhysicsWorldState& s, int a, int b) {
    return (s.ignoreLayers[a & 31] & (1u << (b & 31))) == 0;
}

} // namespace PhysicsInternal

using namespace PhysicsInternal;

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<PhysicsWorldState>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (engine teardown) must not call back into it.
    for (ColliderEntry& e : _state->colliders)
        if (e.collider) {
            if (Transform* t = e.observed.get()) t->RemoveObserver(e.collider);
            e.collider->_world = nullptr, e.collider->_slot = -1;
        }
    for (BodyEntry& b : _state->bodies)
        if (b.rb) b.rb->_world = nullptr, b.rb->_slot = -1;
}

[[gnu::noinline]] void PhysicsWorldState::QueueInList(int slot) {
    dirty.push_back(slot);
}

// --- registration

void PhysicsWorld::Register(Collider* collider) {
    if (collider->_world) return;
    PhysicsWorldState& s = *_state;
    int slot;
    if (!s.freeColliders.empty()) {
        slot = s.freeColliders.back();
        s.freeColliders.pop_back();
    } else {
        slot = static_cast<int>(s.colliders.size());
        s.colliders.emplace_back();
    }
    ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
    e = ColliderEntry{};
    ++s.treeSerial;
    e.collider = collider;
    e.transform = collider->transform();
    e.order = s.nextOrder++;
    s.MarkChanged(e, slot);
    e.character = dynamic_cast<CharacterController*>(collider) != nullptr;
    collider->_world = this;
    collider->_slot = slot;
    collider->_queued = false;
    collider->_shapeEdited = true; // the fresh entry has not read it yet
    e.observed = e.transform;
    e.transform->AddObserver(collider);
    SyncEntry(slot);
}

void PhysicsWorld::QueueSync(Collider* collider) {
    if (collider->_world != this) return;
    if (collider->_queued) return;
    collider->_queued = true;
    _state->Queue(collider->_slot);
}

void PhysicsWorld::Unregister(Collider* collider, bool tell) {
    if (collider->_world != this) return;
    PhysicsWorldState& s = *_state;
    int slot = collider->_slot;
    ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
    if (Transform* t = e.observed.get()) t->RemoveObserver(collider);
    Aabb last = e.proxy != DynamicTree::Null ? s.tree.FatAabb(e.proxy) : e.aabb;
    if (e.proxy != DynamicTree::Null) s.tree.DestroyProxy(e.proxy);
    e.proxy = DynamicTree::Null;
    DropPairs(slot, false, tell);
    // Reset after the exits: their receivers may still read the collider.
    ColliderEntry& entry = s.colliders[static_cast<size_t>(slot)];
    entry = ColliderEntry{};
    ++s.treeSerial;
    s.freeColliders.push_back(slot);
    collider->_world = nullptr;
    collider->_slot = -1;
    collider->_queued = false;
    // Whatever rested on it has to find out.
    WakeAround(last);
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->_world) return;
    PhysicsWorldState& s = *_state;
    int slot;
    if (!s.freeBodies.empty()) {
        slot = s.freeBodies.back();
        s.freeBodies.pop_back();
    } else {
        slot = static_cast<int>(s.bodies.size());
        s.bodies.emplace_back();
    }
    BodyEntry& b = s.bodies[static_cast<size_t>(slot)];
    b = BodyEntry{};
    b.rb = body;
    b.transform = body->transform();
    // A moved stamp means the body was placed by hand, even on the spot it held.
    b.transform->WatchStamp();
    b.stamp = b.transform->changeStamp();
    b.leftVelocity = body->velocity;
    b.leftAngular = body->angularVelocity;
    body->_world = this;
    body->_slot = slot;
    body->_sleeping = false;
    ++s.bodyEpoch;
}

void PhysicsWorld::Unregister(Rigidbody* body, bool tell) {
    if (body->_world != this) return;
    PhysicsWorldState& s = *_state;
    int slot = body->_slot;
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        ColliderEntry& e = s.colliders[i];
        if (e.collider && e.body == slot) {
            e.body = -1;
            DropPairs(static_cast<int>(i), true, tell);
        }
    }
    s.bodies[static_cast<size_t>(slot)] = BodyEntry{};
    s.freeBodies.push_back(slot);
    body->_world = nullptr;
    body->_slot = -1;
    ++s.bodyEpoch;
}

// Ends every pair of a collider (only its solid ones when asked), owing exits.
void PhysicsWorld::DropPairs(int slot, bool solidOnly, bool tell) {
    PhysicsWorldState& s = *_state;
    std::vector<PendingExit> exits;
    for (auto it = s.pairs.begin(); it != s.pairs.end();) {
        Pair& p = it->second;
        if ((p.a == slot || p.b == slot) && !(solidOnly && p.trigger)) {
            if (p.entered && tell)
                exits.push_back(
                    {p.refA.get(), p.refB.get(), p.refA, p.refB, p.trigger, p.relativeVelocity, p.seq});
            it = s.pairs.Erase(it);
        } else {
            ++it;
        }
    }
    std::sort(exits.begin(), exits.end(),
              [](const PendingExit& x, const PendingExit& y) { return x.seq < y.seq; });
    for (PendingExit& x : exits) {
        // Inside a callback the exit waits for it to return, so no receiver is
        // called while another of its callbacks is still running.
        if (s.delivering > 0)
            s.pendingExits.push_back(x);
        else
            DeliverExit(x);
    }
}

void PhysicsWorld::EndPair(uint64_t key) {
    PhysicsWorldState& s = *_state;
    const Pair* p = s.pairs.Find(key);
    if (!p) return;
    PendingExit x{p->refA.get(), p->refB.get(), p->refA, p->refB, p->trigger, p->relativeVelocity, p->seq};
    bool owed = p->entered;
    s.pairs.Erase(key);
    if (!owed) return;
    if (s.delivering > 0)
        s.pendingExits.push_back(x);
    else
        DeliverExit(x);
}

void PhysicsWorld::FlushPendingExits() {
    PhysicsWorldState& s = *_state;
    while (!s.pendingExits.empty()) {
        PendingExit x = s.pendingExits.front();
        s.pendingExits.erase(s.pendingExits.begin());
        DeliverExit(x);
    }
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
    _state->unloadingScene = &scene;
}

void PhysicsWorld::SceneLoaded(Scene&) {
    _state->unloadingScene = nullptr;
}

namespace {
void AddBehaviours(const GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : go->components())
        if (!c->isDestroying())
            if (Behaviour* b = AsBehaviour(c.get())) out.emplace_back(b);
}
} // namespace

std::shared_ptr<const std::vector<Ref<Behaviour>>> PhysicsWorld::Receivers(Collider* collider,
                                                                           bool triggers) {
    PhysicsWorldState& s = *_state;
    if (!collider || !collider->IsAlive()) return std::make_shared<const std::vector<Ref<Behaviour>>>();
    // A collider of this world has its entry; its body is attachedRigidbody's.
    ColliderEntry* entry = nullptr;
    const Rigidbody* body;
    if (collider->_world == this) {
        body = SyncedBody(collider->_slot);
        entry = &s.colliders[static_cast<size_t>(collider->_slot)];
    } else {
        body = collider->attachedRigidbody();
    }
    const uint64_t stamp = GameObject::ComponentListStamp();
    if (entry && entry->receivers && entry->receiversStamp == stamp && entry->receiversBody == body)
        return triggers ? entry->triggerReceivers : entry->receivers;
    auto list = std::make_shared<std::vector<Ref<Behaviour>>>();
    const GameObject* own = collider->gameObject();
    AddBehaviours(own, *list);
    if (body && body->gameObject() != own) AddBehaviours(body->gameObject(), *list);
    auto triggerList = std::make_shared<std::vector<Ref<Behaviour>>>();
    for (const Ref<Behaviour>& r : *list)
        if (r->hasTriggerCallbacks()) triggerList->push_back(r);
    if (entry) {
        entry->receivers = list;
        entry->triggerReceivers = triggerList;
        entry->receiversStamp = stamp;
        entry->receiversBody = body;
    }
    return triggers ? triggerList : list;
}

// --- keeping the tree in step with the transforms

int PhysicsWorld::ResolveBody(const Collider* collider) const {
    for (Transform* t = collider->transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->_world == this) return rb->_slot;
    return -1;
}

bool PhysicsWorld::SyncEntry(int slot) {
    const PhysicsWorldState& s = *_state;
    const ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
    // The shape's setters and every move of the transform or one above it
    // queue the collider, so one not queued since its last sync (SyncAll
    // unqueues after syncing) has the shape and the transform stamp it had then.
    if (e.bodyEpoch == s.bodyEpoch && e.proxy != DynamicTree::Null && !e.collider->_queued) return false;
    return SyncChanged(slot);
}

// Out of line: the answer above, asked most often, then saves no registers.
[[gnu::noinline]] bool PhysicsWorld::SyncChanged(int slot) {
    PhysicsWorldState& s = *_state;
    ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
    const bool sameBodies = e.bodyEpoch == s.bodyEpoch && e.proxy != DynamicTree::Null;
    uint64_t stamp = e.transform->changeStamp();
    const bool placed = stamp == e.stamp && sameBodies;
    // Unedited fields give the shape read last time, bit for bit, so it is
    // compared with itself (unequal only with a NaN field, as a fresh read
    // would be). An edit the comparison cannot see (-0 for 0) is read again
    // next time, as before.
    if (e.collider->_shapeEdited) {
        const ColliderShape local = e.collider->shape();
        if (placed && local == e.local) return false;
        e.collider->_shapeEdited = false;
        e.local = local;
    } else if (placed && e.local == e.local) {
        return false;
    }
    bool firstTime = e.stamp == 0;
    e.stamp = stamp;
    s.MarkChanged(e, slot);
    // The owning body changes only when bodies come and go or the ancestry
    // changes; a moving collider (the cat's legs, every frame) keeps its answer.
    const uint64_t hierarchy = Transform::HierarchyStamp();
    if (firstTime || e.bodyEpoch != s.bodyEpoch || e.hierarchy != hierarchy) {
        e.body = ResolveBody(e.collider);
        e.hierarchy = hierarchy;
    }
    e.bodyEpoch = s.bodyEpoch;
    // Written in place: only colliders in the tree have their shape read, and
    // one that sits out has it written again before it goes back in.
    MakeWorldShape(e.local, *e.transform, e.shape);
    const Aabb box = ToAabb(e.shape.aabb());
    if (!Placeable(e.shape, box)) {
        // A broken transform (a division by zero upstream) would poison the
        // tree; the collider sits out until its transform is sane again.
        if (e.proxy != DynamicTree::Null) {
            s.tree.DestroyProxy(e.proxy);
            ++s.treeSerial;
        }
        e.proxy = DynamicTree::Null;
        return true;
    }
    e.aabb = box;
    // A static collider's move may wake a body asleep by its old or new place.
    const bool moves = e.body >= 0 && s.bodies[static_cast<size_t>(e.body)].IsDynamic();
    const bool mayWake = !firstTime && !moves && AnyAsleep();
    const Aabb before = mayWake && e.proxy != DynamicTree::Null ? s.tree.FatAabb(e.proxy) : box;
    if (e.proxy == DynamicTree::Null) {
        e.proxy = s.tree.CreateProxy(Fatten(box, kFatMargin), slot);
        e.fatAt = ++s.fatSerial;
        ++s.treeSerial;
    } else if (s.tree.MoveProxy(e.proxy, box, Fatten(box, kFatMargin))) {
        e.fatAt = ++s.fatSerial;
    }
    if (mayWake) WakeAround(Aabb::Union(before, box));
    return true;
}

void PhysicsWorld::SyncAll() {
    PhysicsWorldState& s = *_state;
    if (s.syncedBodyEpoch != s.bodyEpoch) {
        // Bodies came or went: every collider may belong to another one now.
        s.syncedBodyEpoch = s.bodyEpoch;
        s.dirtySlots = 0;
        s.dirty.clear();
        for (size_t i = 0; i < s.colliders.size(); ++i)
            if (Collider* c = s.colliders[i].collider) {
                SyncEntry(static_cast<int>(i));
                c->_queued = false;
            }
        return;
    }
    if (!s.NeedsSync()) return;
    // In slot order, as a pass over every collider would meet them: the tree
    // is then shaped the same whatever order the changes came in. The bits
    // are the lower slots, the list the higher ones.
    const uint64_t low = s.dirtySlots;
    s.dirtySlots = 0;
    s.syncing.swap(s.dirty);
    std::sort(s.syncing.begin(), s.syncing.end());
    s.syncing.erase(std::unique(s.syncing.begin(), s.syncing.end()), s.syncing.end());
    const auto sync = [&](int slot) {
        // Unqueued after its sync, which tells by the flag whether a setter ran.
        if (Collider* c = s.colliders[static_cast<size_t>(slot)].collider) {
            SyncEntry(slot);
            c->_queued = false;
        }
    };
    for (uint64_t left = low; left != 0; left &= left - 1)
        sync(std::countr_zero(left));
    for (int slot : s.syncing)
        sync(slot);
    s.syncing.clear();
}

void PhysicsWorld::SyncTransforms() {
    SyncAll();
}

void PhysicsWorld::WakeSlot(int slot) {
    BodyEntry& b = _state->bodies[static_cast<size_t>(slot)];
    if (!b.rb) return;
    b.sleepTime = 0.0f;
    b.rb->_sleeping = false;
}

bool PhysicsWorld::AnyAsleep() const {
    bool anyAsleep = false;
    for (const BodyEntry& b : _state->bodies)
        anyAsleep |= b.rb && b.rb->_sleeping;
    return anyAsleep;
}

void PhysicsWorld::WakeAround(const Aabb& box) {
    PhysicsWorldState& s = *_state;
    if (!AnyAsleep()) return;
    s.tree.Query(Fatten(box, 0.02f), [&](int slot) {
        int body = s.colliders[static_cast<size_t>(slot)].body;
        if (body >= 0) WakeSlot(body);
    });
}

void PhysicsWorld::Wake(Rigidbody* body) {
    if (body->_world == this) WakeSlot(body->_slot);
}

void PhysicsWorld::Sleep(Rigidbody* body) {
    if (body->_world != this || body->isKinematic) return;
    BodyEntry& b = _state->bodies[static_cast<size_t>(body->_slot)];
    body->_sleeping = true;
    body->velocity = body->angularVelocity = Vector3::zero();
    b.leftVelocity = b.leftAngular = Vector3::zero();
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* collider) {
    if (collider->_world == this) return SyncedBody(collider->_slot);
    const int slot = ResolveBody(collider);
    return slot >= 0 ? _state->bodies[static_cast<size_t>(slot)].rb : nullptr;
}

Rigidbody* PhysicsWorld::SyncedBody(int colliderSlot) {
    SyncEntry(colliderSlot);
    const int slot = _state->colliders[static_cast<size_t>(colliderSlot)].body;
    return slot >= 0 ? _state->bodies[static_cast<size_t>(slot)].rb : nullptr;
}

Bounds PhysicsWorld::WorldBounds(const Collider* collider) {
    if (collider->_world != this) return Bounds(collider->transform()->position(), Vector3::zero());
    SyncEntry(collider->_slot);
    const ColliderEntry& e = _state->colliders[static_cast<size_t>(collider->_slot)];
    return Bounds::FromMinMax(e.aabb.lo, e.aabb.hi);
}

// --- queries

namespace {
bool HitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

bool ValidRay(const Ray& ray, float maxDistance) {
    return Finite(ray.origin) && Finite(ray.direction) && ray.direction.sqrMagnitude() > 0.5f &&
           maxDistance >= 0.0f;
}

// The filter of Passes over the colliders in the tree, one bit a slot, for a
// small world.
uint64_t RayPassing(PhysicsWorldState& s, uint32_t layerMask, bool hitTriggers) {
    if (s.rayCandidatesSerial != s.treeSerial) {
        s.rayCandidatesSerial = s.treeSerial;
        s.rayCandidates.clear();
        for (size_t i = 0; i < s.colliders.size(); ++i) {
            const ColliderEntry& e = s.colliders[i];
            if (e.collider && e.proxy != DynamicTree::Null)
                s.rayCandidates.push_back(
                    {e.collider, &e.collider->gameObject()->layer, &e.changedAt, static_cast<int>(i)});
        }
    }
    if (s.rayFiltersTreeSerial != s.treeSerial || s.rayFiltersStamp != FilterStamp::Now()) {
        s.rayFiltersTreeSerial = s.treeSerial;
        s.rayFiltersStamp = FilterStamp::Now();
        s.rayFilterCount = 0;
    }
    for (size_t i = 0; i < s.rayFilterCount; ++i)
        if (s.rayFilters[i].layerMask == layerMask && s.rayFilters[i].hitTriggers == hitTriggers)
            return s.rayFilters[i].passing;
    uint64_t passing = 0;
    for (const PhysicsWorldState::RayCandidate& c : s.rayCandidates) {
        if (!hitTriggers && c.collider->isTrigger) continue;
        const int value = *c.layer;
        const int layer = value >= 0 && value < 32 ? value : 0;
        if ((layerMask & (1u << layer)) == 0) continue;
        passing |= uint64_t{1} << c.slot;
    }
    // The oldest answer gives way once all places are taken.
    const size_t at = s.rayFilterCount < s.rayFilters.size() ? s.rayFilterCount++ : s.nextRayFilter;
    if (at == s.nextRayFilter) s.nextRayFilter = (s.nextRayFilter + 1) % s.rayFilters.size();
    s.rayFilters[at] = {layerMask, hitTriggers, passing};
    return passing;
}

// The slots among `passing` whose collider changed after `since`: from the
// log of changes while it reaches back that far, else from every collider.
// The log's part for a span is read once and kept: a serial's place in the
// log is written again only 256 changes later, when the span no longer fits.
uint64_t ChangedSince(PhysicsWorldState& s, uint64_t passing, uint64_t since) {
    if (s.changeSerial - since > PhysicsWorldState::kChangeLog) {
        uint64_t changed = 0;
        for (const PhysicsWorldState::RayCandidate& c : s.rayCandidates)
            if (*c.changedAt > since) changed |= uint64_t{1} << c.slot;
        return changed & passing;
    }
    PhysicsWorldState::ChangedSpan& span = s.changedSpan;
    if (span.since != since || span.upTo > s.changeSerial) span = {since, since, 0};
    // The serials upTo + 1 .. changeSerial, in at most two runs of the ring.
    constexpr size_t kLog = PhysicsWorldState::kChangeLog;
    const size_t first = static_cast<size_t>((span.upTo + 1) % kLog);
    const size_t count = static_cast<size_t>(s.changeSerial - span.upTo);
    const size_t end = std::min(first + count, kLog);
    uint64_t slots = span.slots;
    for (size_t i = first; i < end; ++i)
        slots |= s.changeLog[i];
    for (size_t i = 0; i < first + count - end; ++i)
        slots |= s.changeLog[i];
    span.slots = slots;
    span.upTo = s.changeSerial;
    return slots & passing;
}
} // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorldState& s = *_state;
    bool hitTriggers = HitsTriggers(*this, triggers);
    // Equal distances go to the earlier collider, whatever the tree's order.
    int found = -1;
    float best = maxDistance;
    Vector3 bestNormal;
    auto consider = [&](int slot, float t, const Vector3& n) {
        if (found >= 0 && (t > best || (t == best && s.colliders[static_cast<size_t>(slot)].order >
                                                         s.colliders[static_cast<size_t>(found)].order)))
            return false;
        found = slot;
        best = t;
        bestNormal = n;
        return true;
    };
    // The answer goes to the caller's hit (only when found) and to `kept`
    // (an empty hit when none), a field at a time: a hit put together aside
    // and copied would be read back before its parts are stored.
    auto answer = [&](RaycastHit* kept) {
        Collider* collider = nullptr;
        Vector3 point, normal;
        float distance = 0.0f;
        if (found >= 0) {
            collider = s.colliders[static_cast<size_t>(found)].collider;
            distance = best;
            point = ray.GetPoint(best);
            normal = bestNormal;
            hit.collider = collider;
            hit.point = point;
            hit.normal = normal;
            hit.distance = distance;
        }
        if (kept) {
            kept->collider = collider;
            kept->point = point;
            kept->normal = normal;
            kept->distance = distance;
        }
    };

    // The same ray as before: only the colliders it could meet that changed
    // since are looked at again, unless one of them was the hit.
    const bool remembers = s.colliders.size() <= RayMemory::kMaxColliders;
    const RayMemory::Key key =
        RayMemory::MakeKey(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
    RayMemory::Entry* memory = nullptr;
    uint64_t passing = 0;
    if (remembers) {
        // Rays come in the same order frame after frame: look after the last one found first.
        const size_t count = s.rays.entries.size();
        for (size_t j = 0; j < count && !memory; ++j) {
            const size_t index = (s.rays.hint + j) % count;
            RayMemory::Entry& m = s.rays.entries[index];
            if (m.used && RayMemory::Same(m.key, key)) {
                memory = &m;
                s.rays.hint = (index + 1) % count;
            }
        }
    }
    // A remembered ray, the same bit for bit, passed this test before.
    if (!memory && !ValidRay(ray, maxDistance)) return false;
    if (autoSyncTransforms && s.NeedsSync()) SyncAll();
    if (remembers) passing = RayPassing(s, layerMask, hitTriggers);
    // The changed colliders are tried in slot order, as a pass over all of
    // them would meet them; when the hit itself changed, the ray is cast anew.
    const uint64_t changed =
        memory && memory->passing == passing ? ChangedSince(s, passing, memory->serial) : 0;
    if (memory && memory->passing == passing && (memory->slot < 0 || (changed >> memory->slot & 1) == 0)) {
        found = memory->slot;
        if (found >= 0) {
            best = memory->hit.distance;
            bestNormal = memory->hit.normal;
        }
        const Vector3 inverse = DynamicTree::InverseDirection(ray.direction);
        for (uint64_t left = changed; left != 0; left &= left - 1) {
            const int slot = std::countr_zero(left);
            const ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
            // Met only inside its fat box, as the walk of the tree would find;
            // a box the same ray missed before is missed again.
            uint64_t& missed = memory->missedFat[static_cast<size_t>(slot)];
            if (missed == e.fatAt) continue;
            if (!DynamicTree::RayEnters(s.tree.FatAabb(e.proxy), ray.origin, inverse, maxDistance)) {
                missed = e.fatAt;
                continue;
            }
            // A round shape the line passes well clear of (the cat's own
            // trigger volumes beside its probe rays) is ruled out first.
            if (RayPassesFarFromRound(ray.origin, ray.direction, e.shape)) continue;
            float t;
            Vector3 n;
            if (RayShape(ray.origin, ray.direction, maxDistance, e.shape, t, n)) consider(slot, t, n);
        }
        answer(&memory->hit);
        memory->serial = s.changeSerial;
        memory->slot = found;
        return found >= 0;
    }

    const auto meet = [&](int slot, float& limit) {
        float t;
        Vector3 n;
        if (!RayShape(ray.origin, ray.direction, limit, s.colliders[static_cast<size_t>(slot)].shape, t, n))
            return;
        if (consider(slot, t, n)) limit = t;
    };
    if (remembers) {
        // A small world goes through the colliders that pass the filter instead
        // of walking the tree: the nearest hit (the earlier collider on a tie)
        // is the same, as each is first tested against its fat box as the walk
        // would, and a shape lies a fat margin inside that box.
        const Vector3 inverse = DynamicTree::InverseDirection(ray.direction);
        float limit = maxDistance;
        for (uint64_t left = passing; left != 0; left &= left - 1) {
            const int slot = std::countr_zero(left);
            const ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
            if (DynamicTree::RayEnters(s.tree.FatAabb(e.proxy), ray.origin, inverse, limit))
                meet(slot, limit);
        }
    } else {
        s.tree.RayCast(ray.origin, ray.direction, maxDistance, [&](int slot, float& limit) {
            if (Passes(s.colliders[static_cast<size_t>(slot)], layerMask, hitTriggers)) meet(slot, limit);
        });
    }
    if (!remembers) {
        answer(nullptr);
    } else {
        if (!memory) {
            // Another ray's place: nothing that one knew holds for this one.
            memory = &s.rays.entries[s.rays.next];
            s.rays.next = (s.rays.next + 1) % s.rays.entries.size();
            memory->missedFat.fill(0);
        }
        memory->key = key;
        memory->passing = passing;
        memory->serial = s.changeSerial;
        memory->slot = found;
        memory->used = true;
        answer(&memory->hit);
    }
    return found >= 0;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (!ValidRay(ray, maxDistance)) return out;
    if (autoSyncTransforms) SyncAll();
    PhysicsWorldState& s = *_state;
    bool hitTriggers = HitsTriggers(*this, triggers);
    std::vector<std::pair<uint64_t, RaycastHit>> found;
    s.tree.RayCast(ray.origin, ray.direction, maxDistance, [&](int slot, float&) {
        const ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
        if (!Passes(e, layerMask, hitTriggers)) return;
        float t;
        Vector3 n;
        if (!RayShape(ray.origin, ray.direction, maxDistance, e.shape, t, n)) return;
        found.push_back({e.order, RaycastHit{e.collider, ray.GetPoint(t), n, t}});
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!Finite(position) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
    if (autoSyncTransforms) SyncAll();
    PhysicsWorldState& s = *_state;
    bool hitTriggers = HitsTriggers(*this, triggers);
    Vector3 r(radius, radius, radius);
    std::vector<std::pair<uint64_t, Collider*>> found;
    s.tree.Query({position - r, position + r}, [&](int slot) {
        const ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
        if (!Passes(e, layerMask, hitTriggers)) return;
        if (!e.aabb.Overlaps({position - r, position + r})) return;
        if (SegmentDistance(position, position, e.shape) <= radius) found.push_back({e.order, e.collider});
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    PhysicsWorldState& s = *_state;
    if (ignore) {
        s.ignoreLayers[a] |= 1u << b;
        s.ignoreLayers[b] |= 1u << a;
    } else {
        s.ignoreLayers[a] &= ~(1u << b);
        s.ignoreLayers[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !LayersCollide(*_state, a, b);
}

// --- figures

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(_state->colliders.size() - _state->freeColliders.size());
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(_state->bodies.size() - _state->freeBodies.size());
}

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const BodyEntry& b : _state->bodies)
        n += b.rb && !b.rb->isKinematic && !b.rb->_sleeping;
    return n;
}

int PhysicsWorld::contactCount() const {
    return _state->lastContactCount;
}
