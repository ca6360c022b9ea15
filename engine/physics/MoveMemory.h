#pragma once
// The last move of each character mover, with how it ended. A cat standing
// still presses the same two millimetres into the floor frame after frame and
// ends where it started. A move depends only on the capsule, the mover's
// settings, the motion and the solid colliders found in the boxes its sweeps
// looked in: when all of those are the same bit for bit (each collider found
// unchanged since, by its change serial, still solid to the mover, and no
// other solid one in any of those boxes), the move ends as it ended before,
// with the same flags and the same touches in the same order. The cat's own
// trigger colliders, moving every frame, are no solid colliders and do not
// spoil it. Internal to physics.
#include "engine/core/Behaviour.h"
#include "engine/core/FloatBits.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/DynamicTree.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One collider touched during a move, in the order it was met.
struct MoverHit {
    int slot = -1;
    Ref<Collider> collider;
    Vector3 point, normal, direction;
    float length = 0.0f;
};

struct MoveMemory {
    // The mover's slot and layer, its capsule, settings and the motion, bit
    // for bit; of a motion that does not go sideways (the cat's slightly
    // tilted press into the floor) only the height counts.
    using Key = std::array<uint32_t, 15>;
    static constexpr uint32_t kNotSideways = 0xffffffffu; // a NaN, which no motion holds
    static Key MakeKey(int self, int layer, const Vector3& p0, const Vector3& p1, float radius, float skin,
                       float slopeCos, float stepOffset, const Vector3& motion, bool sideways) {
        auto bits = [](float f) { return FloatBits(f); };
        return {static_cast<uint32_t>(self),
                static_cast<uint32_t>(layer),
                bits(p0.x),
                bits(p0.y),
                bits(p0.z),
                bits(p1.x),
                bits(p1.y),
                bits(p1.z),
                bits(radius),
                bits(skin),
                bits(slopeCos),
                bits(stepOffset),
                sideways ? bits(motion.x) : kNotSideways,
                bits(motion.y),
                sideways ? bits(motion.z) : kNotSideways};
    }

    // What a move saw of a collider: in none of its boxes, in one and
    // blocking, or in one but passed over (a trigger, the mover's own limb,
    // an ignored layer).
    static constexpr uint8_t kAway = 0, kFound = 1, kPassed = 2;

    // What a move touched, in the order met, and which touches are reported:
    // the first of each collider's.
    struct Touches {
        std::vector<MoverHit> hits;
        std::vector<uint8_t> reported;
    };

    struct Entry {
        const CharacterController* controller = nullptr;
        bool used = false;
        Key key{};
        uint64_t serial = 0; // the world's change serial when the move was made
        // Every box the move looked for colliders in, and what it saw of each
        // slot there.
        std::vector<PhysicsGeometry::Aabb> looked;
        std::vector<uint8_t> seen;
        Vector3 offset;
        CollisionFlags flags = CollisionFlags::None;
        // Shared with the move that reports them, which a callback may
        // interrupt with another move: that one then writes a fresh list.
        std::shared_ptr<Touches> touches;
        // The behaviours of the mover's object, as of GameObject::ComponentListStamp.
        std::shared_ptr<const std::vector<Ref<Behaviour>>> receivers;
        uint64_t receiversStamp = 0;

        // The touches of the move just made. A collider that is gone already
        // is reported by none; one that goes later is told apart by its Ref.
        void Touched(const std::vector<MoverHit>& hits) {
            if (!touches || touches.use_count() > 1) touches = std::make_shared<Touches>();
            touches->hits.assign(hits.begin(), hits.end());
            touches->reported.assign(hits.size(), 0);
            for (size_t i = 0; i < hits.size(); ++i) {
                const Collider* c = hits[i].collider.get();
                bool first = c != nullptr;
                for (size_t j = 0; j < i && first; ++j)
                    first = hits[j].collider.get() != c;
                touches->reported[i] = first ? 1 : 0;
            }
        }
    };

    // The mover's entry; a mover not met before takes over the oldest.
    Entry& For(const CharacterController* controller) {
        for (Entry& e : entries)
            if (e.controller == controller) return e;
        Entry& taken = entries[next];
        next = (next + 1) % entries.size();
        taken = Entry{};
        taken.controller = controller;
        return taken;
    }

    // A few movers per world; the oldest is forgotten first.
    std::array<Entry, 4> entries;
    size_t next = 0;
    uint64_t replayed = 0; // moves answered from memory, for tests and benchmarks
};
