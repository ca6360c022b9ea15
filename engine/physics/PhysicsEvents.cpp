// Trigger and collision callbacks: which pairs began, continue or ended this
// step, and their delivery to the behaviours of both sides.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"
#include <algorithm>

using namespace PhysicsGeometry;
using namespace PhysicsInternal;

namespace {
// The record one side receives: `self` is the receiving collider.
Collision MakeCollision(const Pair* pair, Collider* self, Collider* other, bool selfIsA,
                        const Vector3& relativeVelocity) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = selfIsA ? relativeVelocity : -relativeVelocity;
    if (pair) {
        // The pair's normal runs from a to b; each side is told it points at itself.
        Vector3 n = selfIsA ? -pair->normal : pair->normal;
        c.impulse = selfIsA ? -pair->impulse : pair->impulse;
        for (int i = 0; i < pair->count; ++i)
            c.contacts.push_back({pair->points[i].point, n, pair->points[i].separation, self, other});
    }
    return c;
}

// An object on its way out (deactivated, destroyed, its scene unloading) hears
// nothing, whichever of its components happens to go first.
bool Hears(const Ref<Behaviour>& ref, const Scene* unloading) {
    Behaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) return false;
    GameObject* go = b->gameObject();
    return go->activeInHierarchy() && !go->isDestroying() && !(unloading && go->scene() == unloading);
}
} // namespace

void PhysicsWorld::DeliverExit(const PendingExit& x) {
    PhysicsWorldState& s = *_state;
    Collider* a = x.rawA;
    Collider* b = x.rawB;
    if (!a || !b) return;
    ++s.delivering;
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        // A receiving collider destroyed by now has no one left to tell.
        if (!(side == 0 ? x.a : x.b)) continue;
        const auto receivers = Receivers(self, x.trigger);
        for (const Ref<Behaviour>& r : *receivers) {
            if (!Hears(r, s.unloadingScene)) continue;
            if (x.trigger) {
                r->OnTriggerExit(other);
            } else {
                Collision c = MakeCollision(nullptr, self, other, side == 0, x.relativeVelocity);
                r->OnCollisionExit(c);
            }
        }
    }
    --s.delivering;
}

void PhysicsWorld::DeliverStepEvents() {
    PhysicsWorldState& s = *_state;
    // Taken from the state and handed back at the end, so a steady step reuses them.
    std::vector<PendingExit> exits;
    exits.swap(s.stepExits);
    exits.clear();
    std::vector<StepEvent> events;
    events.swap(s.stepEvents);
    events.clear();
    for (auto it = s.pairs.begin(); it != s.pairs.end();) {
        Pair& p = it->second;
        bool alive = p.refA && p.refB;
        bool active = alive && (p.trigger ? p.seenStep == s.step : p.touchStep == s.step);
        if (active) {
            events.push_back(
                {p.entered ? StepEvent::Phase::Stay : StepEvent::Phase::Enter, it->first, p.seq});
            ++it;
            continue;
        }
        if (alive && !p.trigger && p.entered) {
            // Resting bodies that fell asleep keep their contact without news.
            auto awake = [&](int slot) {
                if (slot < 0) return false;
                const BodyEntry& b = s.bodies[static_cast<size_t>(slot)];
                return b.IsDynamic() && !b.rb->IsSleeping();
            };
            if (!awake(p.bodyA) && !awake(p.bodyB) && p.seenStep != s.step) {
                ++it;
                continue;
            }
        }
        if (p.entered)
            exits.push_back(
                {p.refA.get(), p.refB.get(), p.refA, p.refB, p.trigger, p.relativeVelocity, p.seq});
        if (alive && !p.trigger && p.seenStep == s.step) {
            // Near but apart: keep the cached points, the touch has ended.
            p.entered = false;
            ++it;
        } else {
            it = s.pairs.Erase(it);
        }
    }
    std::sort(exits.begin(), exits.end(),
              [](const PendingExit& x, const PendingExit& y) { return x.seq < y.seq; });
    // A pair has one event and its own seq, so this order is total and any
    // sort settles it; a step has a few events, which insertion sorts best.
    auto before = [](const StepEvent& x, const StepEvent& y) {
        if (x.phase != y.phase) return x.phase == StepEvent::Phase::Enter;
        return x.seq < y.seq;
    };
    for (size_t i = 1; i < events.size(); ++i) {
        const StepEvent next = events[i];
        size_t j = i;
        for (; j > 0 && before(next, events[j - 1]); --j)
            events[j] = events[j - 1];
        events[j] = next;
    }
    FlushPendingExits();
    for (const PendingExit& x : exits) {
        DeliverExit(x);
        FlushPendingExits();
    }
    for (const StepEvent& e : events) {
        // The event's pair, looked up again only once pairs have begun or ended.
        Pair* found = nullptr;
        uint64_t foundAt = 0;
        bool looked = false;
        auto find = [&]() -> Pair* {
            if (!looked || foundAt != s.pairs.changes()) {
                Pair* pair = s.pairs.Find(e.key);
                found = pair && pair->seq == e.seq ? pair : nullptr;
                foundAt = s.pairs.changes();
                looked = true;
            }
            return found;
        };
        Pair* pair = find();
        if (!pair || !pair->refA || !pair->refB) continue;
        if (e.phase == StepEvent::Phase::Enter) pair->entered = true; // from here on an exit is owed
        Collider* a = pair->refA.get();
        Collider* b = pair->refB.get();
        bool trigger = pair->trigger;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            const auto receivers = Receivers(self, trigger);
            for (const Ref<Behaviour>& r : *receivers) {
                // Every call may end the pair (a side deactivated or destroyed).
                pair = find();
                if (!pair || !pair->refA || !pair->refB) break;
                if (!Hears(r, s.unloadingScene)) continue;
                if (trigger) {
                    if (e.phase == StepEvent::Phase::Enter)
                        r->OnTriggerEnter(other);
                    else
                        r->OnTriggerStay(other);
                } else {
                    Collision c = MakeCollision(pair, self, other, side == 0, pair->relativeVelocity);
                    if (e.phase == StepEvent::Phase::Enter)
                        r->OnCollisionEnter(c);
                    else
                        r->OnCollisionStay(c);
                }
                // Called after every callback: most leave nothing owed.
                if (!s.pendingExits.empty()) FlushPendingExits();
            }
            if (!find()) break;
        }
    }
    exits.clear();
    s.stepExits.swap(exits);
    events.clear();
    s.stepEvents.swap(events);
}
