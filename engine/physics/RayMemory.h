#pragma once
// The last closest-hit rays of a small world, with what they found. A cat that
// stands still casts the same probe rays frame after frame. When the colliders
// that ray could meet are the same ones (none enabled, disabled, put on another
// layer or made a trigger), only those of them that changed since are tried
// again, and the nearest of them and the hit before is the answer, exactly as a
// walk of the whole tree would find it: a closest hit depends only on the ray
// and on those colliders, never on the tree's shape or the order it is walked
// in. When the collider hit before has changed, the tree is walked again.
// Internal to physics.
#include "engine/core/FloatBits.h"
#include "engine/physics/RaycastHit.h"
#include <array>
#include <cstdint>

struct RayMemory {
    // Worlds with more colliders than this are not remembered: checking that
    // nothing changed would cost about what the ray does.
    static constexpr size_t kMaxColliders = 64;

    // The ray and the filter, bit for bit: -0 and 0 are told apart as the
    // arithmetic along the ray would tell them apart.
    using Key = std::array<uint32_t, 9>;
    static bool Same(const Key& a, const Key& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    struct Entry {
        Key key{};
        uint64_t passing = 0; // the slots the ray could meet, one bit each
        uint64_t serial = 0;  // the world's change serial when it was last answered
        int slot = -1;        // the collider hit, or -1
        bool used = false;
        RaycastHit hit;
        // By slot, the fat box (its serial) the ray was last seen not to enter;
        // 0: not known. A box keeps its serial until it is set again.
        std::array<uint64_t, kMaxColliders> missedFat{};
    };

    static Key MakeKey(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                       bool hitTriggers) {
        auto bits = [](float f) { return FloatBits(f); };
        return {bits(origin.x),    bits(origin.y),    bits(origin.z), bits(direction.x),    bits(direction.y),
                bits(direction.z), bits(maxDistance), layerMask,      hitTriggers ? 1u : 0u};
    }

    // A few rays per cat; the oldest is forgotten first.
    static constexpr size_t kRays = 16;
    std::array<Entry, kRays> entries;
    size_t next = 0; // the entry to forget next
    size_t hint = 0; // where to look first
};
