// CharacterController::Move: the capsule is swept along the motion in passes
// (sideways, then up or down), stopping a skin's width short of what it meets
// and sliding along it; a blocked sideways pass is retried lifted by the step
// offset. Sweeps use conservative advancement on exact distances, which is
// sound because the distance of two convex shapes along a straight
// translation is a convex function of time.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"
#include <algorithm>
#include <cmath>

using namespace PhysicsGeometry;
using namespace PhysicsInternal;

namespace {
// Whether the collider in `slot` can stop the mover: solid, live, on a layer
// that meets the mover's, and none of its own limbs.
bool Blocks(const PhysicsWorldState& s, const CharacterController* cc, int self, int layer, int slot) {
    if (slot == self) return false;
    const ColliderEntry& e = s.colliders[static_cast<size_t>(slot)];
    if (!e.collider || e.proxy == DynamicTree::Null || e.collider->isTrigger) return false;
    if (e.transform->IsChildOf(cc->transform())) return false;
    return LayersCollide(s, layer, e.collider->gameObject()->layer);
}

// The colliders a move looks among, shared by its trial copies: those in a
// box around where the move began (with whether each blocks), so that each
// look goes through a few instead of every slot; and the last look's answer.
struct Nearby {
    struct Slot {
        int slot;
        bool blocks;
    };
    std::vector<Slot> slots;
    Aabb reach;
    bool ready = false;  // `slots` is filled for `reach`
    float margin = 0.0f; // how far round the first look `reach` goes
    std::vector<int> found;

    void SwapWith(Nearby& o) {
        slots.swap(o.slots);
        found.swap(o.found);
    }
    void Clear() {
        slots.clear();
        found.clear();
        ready = false;
    }
};

struct Mover {
    PhysicsWorldState& s;
    CharacterController* cc;
    int self;
    Vector3 p0, p1; // capsule core at the start of the move
    float radius;
    float skin;
    float slopeCos;
    float stepOffset;
    int layer;
    std::vector<MoverHit> hits;
    CollisionFlags flags = CollisionFlags::None;
    Nearby* nearby = nullptr;            // shared by a move's trial copies
    MoveMemory::Entry* memory = nullptr; // where the boxes looked in are written down

    bool Walkable(const Vector3& n) const { return n.y > 1e-3f && n.y >= slopeCos - 1e-4f; }

    // A copy to try a way with, recording into `buffer` (lent by the move)
    // instead of a fresh list; Return hands the buffer back.
    Mover Trial(std::vector<MoverHit>& buffer) const {
        Mover t{s, cc, self, p0, p1, radius, skin, slopeCos, stepOffset, layer, {}, flags, nearby, memory};
        t.hits.swap(buffer);
        t.hits.assign(hits.begin(), hits.end());
        return t;
    }
    void Return(std::vector<MoverHit>& buffer) {
        hits.clear();
        hits.swap(buffer);
    }

    // Worlds this small are gone through slot by slot instead of walking the tree.
    static constexpr size_t kScannedWorld = 64;

    // Every live collider whose box overlaps `box`, with whether it blocks:
    // the tree holds each one's fat box, which holds its exact one, so a walk
    // of the tree and a pass over the slots find the same ones, and so does a
    // pass over those in a box holding `box`. Only the order differs (slots
    // in order, or the tree's when asked for).
    template <typename Take> void InBox(const Aabb& box, bool treeOrder, Take&& take) const {
        if (treeOrder || s.colliders.size() > kScannedWorld) {
            s.tree.Query(box, [&](int slot) {
                if (s.colliders[static_cast<size_t>(slot)].aabb.Overlaps(box))
                    take(slot, Blocks(s, cc, self, layer, slot));
            });
            return;
        }
        Nearby& near = *nearby;
        if (!near.ready || !near.reach.Contains(box)) {
            near.reach = Fatten(box, near.margin);
            near.slots.clear();
            for (size_t i = 0; i < s.colliders.size(); ++i) {
                const ColliderEntry& e = s.colliders[i];
                const int slot = static_cast<int>(i);
                if (e.proxy != DynamicTree::Null && e.aabb.Overlaps(near.reach))
                    near.slots.push_back({slot, Blocks(s, cc, self, layer, slot)});
            }
            near.ready = true;
        }
        for (const Nearby::Slot& c : near.slots)
            if (s.colliders[static_cast<size_t>(c.slot)].aabb.Overlaps(box)) take(c.slot, c.blocks);
    }

    // The candidates near the swept capsule, in the mover's own buffer: no
    // caller keeps one list while asking for the next. The box and what was
    // in it, blocking or not, are written down in the move's memory.
    const std::vector<int>& Around(const Vector3& offset, const Vector3& motion, float extra,
                                   bool treeOrder = false) const {
        Vector3 lo = Vector3::Min(p0, p1) + offset, hi = Vector3::Max(p0, p1) + offset;
        Aabb box{Vector3::Min(lo, lo + motion), Vector3::Max(hi, hi + motion)};
        box = Fatten(box, radius + skin + extra);
        std::vector<int>& out = nearby->found;
        out.clear();
        memory->looked.push_back(box);
        InBox(box, treeOrder, [&](int slot, bool blocks) {
            memory->seen[static_cast<size_t>(slot)] = blocks ? MoveMemory::kFound : MoveMemory::kPassed;
            if (blocks) out.push_back(slot);
        });
        return out;
    }

    // Earliest time in 0..1 at which the capsule moved by `motion` from
    // `offset` comes within the skin of something it approaches.
    float Cast(const Vector3& offset, const Vector3& motion, int& hitSlot, Proximity& hit) const {
        float length = motion.magnitude();
        hitSlot = -1;
        float best = 1.0f;
        if (length < 1e-9f) return best;
        for (int slot : Around(offset, motion, 0.01f)) {
            const WorldShape& shape = s.colliders[static_cast<size_t>(slot)].shape;
            float t = 0.0f;
            Proximity p = SegmentProximity(p0 + offset, p1 + offset, shape);
            float d = p.distance - radius;
            bool found = false;
            for (int i = 0; i < 48; ++i) {
                if (d - skin < 1e-4f) {
                    // Touching already counts only when the motion presses in.
                    if (Vector3::Dot(motion, p.normal) < -1e-6f * length) found = true;
                    break;
                }
                // Once the gap stops shrinking it never shrinks again.
                if (Vector3::Dot(motion, p.normal) >= 0.0f) break;
                t += (d - skin) / length;
                if (t > best) break;
                p = SegmentProximity(p0 + offset + motion * t, p1 + offset + motion * t, shape);
                d = p.distance - radius;
                if (i == 47) found = true; // not converged: stop here, to be safe
            }
            if (!found || t > best) continue;
            if (t < best || hitSlot < 0 ||
                s.colliders[static_cast<size_t>(slot)].order <
                    s.colliders[static_cast<size_t>(hitSlot)].order) {
                best = t;
                hitSlot = slot;
                hit = p;
            }
        }
        return best;
    }

    // The face a contact lies on, which for a box edge is the flattest of the
    // faces meeting there: a step's edge belongs to its walkable top, a
    // ramp's to its steep face, whatever the rounded capsule's contact normal says.
    Vector3 SurfaceNormal(int slot, const Proximity& p) const {
        const WorldShape& shape = s.colliders[static_cast<size_t>(slot)].shape;
        if (!shape.isBox()) return p.normal;
        Vector3 d = p.onShape - shape.center;
        Vector3 best = p.normal;
        float bestY = -2.0f;
        for (int i = 0; i < 3; ++i) {
            float local = Vector3::Dot(d, shape.axis[i]);
            if (std::fabs(local) < shape.halfExtents[i] - 1e-3f) continue;
            Vector3 face = shape.axis[i] * (local > 0.0f ? 1.0f : -1.0f);
            if (Vector3::Dot(face, p.normal) <= 0.0f) continue;
            if (face.y > bestY) bestY = face.y, best = face;
        }
        return best;
    }

    enum class Kind { Side, Up, Down };

    struct PassResult {
        bool blocked = false;  // sideways motion stopped by a wall or a steep face
        bool landed = false;   // a downward pass came to rest on walkable ground
        float landedAt = 0.0f; // height of what it came to rest on
    };

    // Moves `offset` along `motion`, sliding. Sideways, walkable ground and
    // low edges on walkable tops are slid over (that is how a rounded bottom
    // climbs), anything else is slid along level; downwards, whatever is met
    // from below holds the capsule, as a character does not slide off slopes
    // by itself; upwards, a ceiling stops it.
    PassResult Pass(Vector3& offset, const Vector3& motion, Kind kind) {
        PassResult r;
        Vector3 remaining = motion;
        for (int iteration = 0; iteration < 5 && remaining.sqrMagnitude() > 1e-12f; ++iteration) {
            int slot;
            Proximity p;
            float t = Cast(offset, remaining, slot, p);
            offset += remaining * t;
            if (slot < 0) break;
            Vector3 rest = remaining * (1.0f - t);
            Vector3 n = p.normal;
            Vector3 surface = SurfaceNormal(slot, p);
            float bottom = std::min(p0.y, p1.y) + offset.y - radius;
            bool support = n.y > 1e-3f && Walkable(surface) &&
                           (Walkable(n) || p.onShape.y - bottom <= stepOffset + 1e-4f);
            Record(slot, p, remaining, rest.magnitude(), n.y > 1e-3f && (support || kind == Kind::Down));
            if (kind == Kind::Down && n.y > 1e-3f) {
                r.landed = Walkable(surface);
                r.landedAt = p.onShape.y;
                break;
            }
            if (kind == Kind::Up && n.y < -1e-3f) break;
            if (kind == Kind::Side && !support) {
                r.blocked = true;
                Vector3 level(n.x, 0.0f, n.z);
                if (level.sqrMagnitude() > 1e-8f) n = level.normalized();
            }
            float into = Vector3::Dot(rest, n);
            if (into < 0.0f) rest -= n * into;
            remaining = rest;
        }
        return r;
    }

    void Record(int slot, const Proximity& p, const Vector3& motion, float remaining, bool below) {
        MoverHit h;
        h.slot = slot;
        h.collider = s.colliders[static_cast<size_t>(slot)].collider;
        h.point = p.onShape;
        h.normal = p.normal;
        h.direction = motion.normalized();
        h.length = remaining;
        hits.push_back(h);
        if (below)
            flags = flags | CollisionFlags::Below;
        else if (p.normal.y < -0.5f)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
    }

    // The deepest the capsule at `offset` has sunk into any of `slots`, the
    // first met of equal depths winning; true when two were exactly as deep.
    bool Deepest(const std::vector<int>& slots, const Vector3& offset, float& deepest,
                 Vector3& normal) const {
        bool tie = false;
        deepest = 0.0f;
        for (int slot : slots) {
            Proximity p =
                SegmentProximity(p0 + offset, p1 + offset, s.colliders[static_cast<size_t>(slot)].shape);
            float pen = p.distance - radius;
            if (pen < 0.0f && pen == deepest) tie = true;
            if (pen < deepest) deepest = pen, normal = p.normal;
        }
        return tie;
    }

    // Pushes the capsule out of whatever it has sunk into. Of two colliders
    // sunk into exactly as deep the first the tree's walk meets wins, so a tie
    // is settled again in the tree's order; false then, as which one that is
    // depends on the shape of the tree.
    bool Recover(Vector3& offset) {
        bool unique = true;
        for (int iteration = 0; iteration < 4; ++iteration) {
            float deepest = 0.0f;
            Vector3 normal;
            if (Deepest(Around(offset, Vector3::zero(), 0.0f), offset, deepest, normal)) {
                unique = false;
                Deepest(Around(offset, Vector3::zero(), 0.0f, true), offset, deepest, normal);
            }
            if (deepest >= 0.0f) return unique;
            offset += normal * (-deepest + skin);
        }
        return unique;
    }
};

Vector3 Level(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Whether the motion goes sideways at all; a move that does not depends only
// on its height.
bool Sideways(const Vector3& motion) {
    return Level(motion).sqrMagnitude() > 1e-12f;
}

// Buffers lent to each move and handed back after it, so steady moves
// allocate nothing; a move made from inside a hit callback finds them lent
// out and starts from empty ones of its own.
struct MoverBuffers {
    std::vector<MoverHit> hits;
    std::vector<MoverHit> plainHits, stepHits, feelHits; // the trial copies' hits
    Nearby nearby;

    void SwapWith(MoverBuffers& o) {
        hits.swap(o.hits);
        plainHits.swap(o.plainHits);
        stepHits.swap(o.stepHits);
        feelHits.swap(o.feelHits);
        nearby.SwapWith(o.nearby);
    }
    void Clear() {
        hits.clear();
        plainHits.clear();
        stepHits.clear();
        feelHits.clear();
        nearby.Clear();
    }
};

class BorrowedBuffers {
public:
    BorrowedBuffers() {
        buffers.SwapWith(Spare());
        buffers.Clear();
    }
    ~BorrowedBuffers() {
        buffers.Clear();
        buffers.SwapWith(Spare());
    }
    BorrowedBuffers(const BorrowedBuffers&) = delete;
    BorrowedBuffers& operator=(const BorrowedBuffers&) = delete;
    MoverBuffers buffers;

private:
    static MoverBuffers& Spare() {
        static MoverBuffers spare;
        return spare;
    }
};
// The move itself, from the capsule's start: where it ends (`offset`), with
// the mover's flags and hits. False when the answer depended on the order in
// which colliders were found, which a repeat cannot promise.
bool Sweep(Mover& m, MoverBuffers& lent, const Vector3& motion, Vector3& offset) {
    // Room for the whole move, stepping up and back down included, round its first look.
    lent.nearby.ready = false;
    lent.nearby.margin = motion.magnitude() + m.stepOffset + 2.0f * m.skin + 0.02f;
    offset = Vector3::zero();
    const bool repeatable = m.Recover(offset);
    const Vector3 side = Level(motion);
    const bool sideways = Sideways(motion);
    if (sideways) {
        Vector3 plain = offset;
        Mover tryPlain = m.Trial(lent.plainHits);
        Mover::PassResult r = tryPlain.Pass(plain, side, Mover::Kind::Side);
        bool stepped = false;
        if (r.blocked && m.stepOffset > 0.0f && motion.y <= 1e-6f) {
            // Lift, go, and come back down: kept only if it lands on walkable
            // ground no higher than the step offset and got further than
            // going straight did. The lift itself reports nothing.
            Mover tryStep = m.Trial(lent.stepHits);
            Vector3 lifted = offset;
            tryStep.Pass(lifted, Vector3(0.0f, m.stepOffset, 0.0f), Mover::Kind::Up);
            float lift = lifted.y - offset.y;
            tryStep.hits.clear();
            tryStep.flags = CollisionFlags::None;
            tryStep.Pass(lifted, side, Mover::Kind::Side);
            Mover::PassResult down =
                tryStep.Pass(lifted, Vector3(0.0f, -(lift + m.skin), 0.0f), Mover::Kind::Down);
            float gainStep = Level(lifted - offset).magnitude();
            float gainPlain = Level(plain - offset).magnitude();
            // Measured from where the feet were, so a ledge cannot be climbed
            // a step offset at a time by perching on its edge.
            float feet = std::min(m.p0.y, m.p1.y) + offset.y - m.radius;
            if (down.landed && gainStep > gainPlain + 1e-4f && down.landedAt - feet <= m.stepOffset + 1e-4f) {
                m.hits = tryStep.hits;
                m.flags = tryStep.flags;
                offset = lifted;
                stepped = true;
            }
            tryStep.Return(lent.stepHits);
        }
        if (!stepped) {
            m.hits = tryPlain.hits;
            m.flags = tryPlain.flags;
            offset = plain;
        }
        tryPlain.Return(lent.plainHits);
    }
    if (sideways && motion.y <= 1e-4f && !HasAny(m.flags, CollisionFlags::Below)) {
        // A level walk still stands on something: feel a skin's width down,
        // without moving, so that walking across a floor keeps the character
        // grounded and walking off an edge does not.
        Mover feel = m.Trial(lent.feelHits);
        feel.hits.clear();
        feel.flags = CollisionFlags::None;
        Vector3 probe = offset;
        feel.Pass(probe, Vector3(0.0f, -m.skin, 0.0f), Mover::Kind::Down);
        if (HasAny(feel.flags, CollisionFlags::Below)) {
            m.flags = m.flags | CollisionFlags::Below;
            m.hits.insert(m.hits.end(), feel.hits.begin(), feel.hits.end());
        }
        feel.Return(lent.feelHits);
    }
    if (motion.y != 0.0f)
        m.Pass(offset, Vector3(0.0f, motion.y, 0.0f), motion.y < 0.0f ? Mover::Kind::Down : Mover::Kind::Up);

    return repeatable;
}

// Whether a remembered move still holds: every collider it found is
// unchanged and still blocks, and no other collider that blocks lies in any
// box it looked in. A collider that was in none of them and has not changed
// since is in none of them still.
bool StillHolds(const PhysicsWorldState& s, const CharacterController* cc, const MoveMemory::Entry& memory,
                int self, int layer) {
    const ColliderEntry* entries = s.colliders.data();
    const size_t count = s.colliders.size();
    const uint8_t* seen = memory.seen.data();
    const size_t marked = std::min(count, memory.seen.size());
    auto blocks = [&](size_t i) { return Blocks(s, cc, self, layer, static_cast<int>(i)); };
    auto inLooked = [&](size_t i) {
        for (const Aabb& box : memory.looked)
            if (entries[i].aabb.Overlaps(box)) return true;
        return false;
    };
    for (size_t i = 0; i < count; ++i) {
        const bool changed = entries[i].changedAt > memory.serial;
        const uint8_t mark = i < marked ? seen[i] : MoveMemory::kAway;
        if (mark == MoveMemory::kAway && !changed) continue;
        if (mark == MoveMemory::kFound) {
            if (changed || !blocks(i)) return false;
        } else if (!changed) {
            if (blocks(i)) return false;
        } else if (blocks(i) && inLooked(i)) {
            return false;
        }
    }
    return true;
}
} // namespace

uint64_t PhysicsWorld::replayedMoves() const {
    return _state->moves.replayed;
}

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController* cc, const Vector3& motion, Vector3& moved) {
    moved = Vector3::zero();
    if (cc->_world != this) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return CollisionFlags::None;
    if (motion.magnitude() < std::max(0.0f, cc->minMoveDistance)) return CollisionFlags::None;
    PhysicsWorldState& s = *_state;
    if (autoSyncTransforms)
        SyncAll();
    else
        SyncEntry(cc->_slot);
    const ColliderEntry& own = s.colliders[static_cast<size_t>(cc->_slot)];
    if (own.proxy == DynamicTree::Null) return CollisionFlags::None;
    const int self = cc->_slot;
    const float skin = std::max(1e-4f, cc->skinWidth);
    const float slopeCos = std::cos(Mathf::Clamp(cc->slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const float stepOffset = std::max(0.0f, cc->stepOffset);
    const int layer = cc->gameObject()->layer;
    MoveMemory& memory = s.moves;
    const MoveMemory::Key key = MoveMemory::MakeKey(self, layer, own.shape.p0, own.shape.p1, own.shape.radius,
                                                    skin, slopeCos, stepOffset, motion, Sideways(motion));
    MoveMemory::Entry& entry = memory.For(cc);
    Vector3 offset;
    CollisionFlags flags;
    if (entry.used && entry.key == key && StillHolds(s, cc, entry, self, layer)) {
        offset = entry.offset;
        flags = entry.flags;
        ++memory.replayed;
    } else {
        Mover m{s,        cc,         self,  own.shape.p0, own.shape.p1,         own.shape.radius, skin,
                slopeCos, stepOffset, layer, {},           CollisionFlags::None, nullptr,          &entry};
        BorrowedBuffers borrowed;
        m.nearby = &borrowed.buffers.nearby;
        m.hits.swap(borrowed.buffers.hits);
        entry.used = false;
        entry.looked.clear();
        entry.seen.assign(s.colliders.size(), MoveMemory::kAway);
        const bool repeatable = Sweep(m, borrowed.buffers, motion, offset);
        flags = m.flags;
        entry.Touched(m.hits);
        m.hits.swap(borrowed.buffers.hits);
        if (repeatable) {
            entry.used = true;
            entry.key = key;
            entry.serial = s.changeSerial;
            entry.offset = offset;
            entry.flags = flags;
        }
    }
    // Held for the rest of the move: a callback may move the mover again.
    const std::shared_ptr<const MoveMemory::Touches> touches = entry.touches;

    moved = offset;
    Transform* t = cc->transform();
    if (offset != Vector3::zero()) {
        t->SetPosition(t->position() + offset);
        SyncEntry(cc->_slot);
    }

    // Dynamic bodies in the way are shoved along, at the mover's pace.
    float dt = Time::deltaTime;
    if (cc->pushPower > 0.0f && dt > 0.0f) {
        Vector3 pace = Level(motion) / dt;
        for (const MoverHit& h : touches->hits) {
            Collider* c = h.collider.get();
            Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
            if (!rb || rb->isKinematic || h.direction.y < -0.3f) continue;
            Vector3 dir = Level(h.direction).normalized();
            if (dir == Vector3::zero()) continue;
            float speed = Vector3::Dot(pace, dir) * cc->pushPower;
            float along = Vector3::Dot(rb->velocity, dir);
            if (speed > along) rb->velocity += dir * (speed - along);
            rb->WakeUp();
        }
    }

    // One report per touched collider, in the order they were met.
    // The mover's object's behaviours, gathered again only when a component
    // came or went somewhere; shared, as a callback may move the mover again.
    const uint64_t stamp = GameObject::ComponentListStamp();
    if (!entry.receivers || entry.receiversStamp != stamp) {
        auto gathered = std::make_shared<std::vector<Ref<Behaviour>>>();
        for (const auto& component : cc->gameObject()->components())
            if (!component->isDestroying())
                if (Behaviour* b = AsBehaviour(component.get())) gathered->emplace_back(b);
        entry.receivers = std::move(gathered);
        entry.receiversStamp = stamp;
    }
    const std::shared_ptr<const std::vector<Ref<Behaviour>>> receivers = entry.receivers;
    Ref<CharacterController> alive(cc);
    for (size_t i = 0; i < touches->hits.size(); ++i) {
        const MoverHit& h = touches->hits[i];
        Collider* c = h.collider.get();
        if (!c || !touches->reported[i]) continue;
        ControllerColliderHit hit;
        hit.controller = cc;
        hit.collider = c;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = h.direction;
        hit.moveLength = h.length;
        for (const Ref<Behaviour>& r : *receivers) {
            if (!alive || !h.collider) break;
            if (r && r->isActiveAndEnabled()) r->OnControllerColliderHit(hit);
        }
    }
    return flags;
}
