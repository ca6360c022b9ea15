#pragma once
// The world's pairs of colliders near each other (trigger overlaps and solid
// contacts), by key. In a small world every pair of slots also has its place in
// a table, so the step's many lookups (each trigger's overlaps, every callback
// of the events) cost no hashing. A pair stays where it is until erased.
// Internal to physics.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

struct SolverPoint {
    Vector3 point;
    Vector3 anchorA; // in A's transform space, to recognise the point next step
    Vector3 rA, rB;
    float separation = 0.0f;
    float normalImpulse = 0.0f, pseudoImpulse = 0.0f, maxNormalImpulse = 0.0f;
    float tangentImpulse[2] = {0.0f, 0.0f};
    float normalMass = 0.0f;
    float tangentMass[2] = {0.0f, 0.0f};
    float approach = 0.0f; // normal relative velocity before the solve
    // Spin per unit impulse along the normal and both tangents, for each body.
    Vector3 spinA[3], spinB[3];
};

struct Pair {
    int a = -1, b = -1; // collider slots, a < b
    Ref<Collider> refA, refB;
    bool trigger = false;
    bool entered = false; // enter delivered, so an exit is owed
    uint64_t seq = 0;
    int64_t seenStep = -1; // last step it overlapped (triggers) or had a manifold (solids)
    // Triggers: the change serial when the overlap test last found the two
    // overlapping, [0] with a as the trigger, [1] with b; the test need not run
    // again while neither collider has changed since.
    uint64_t overlapSeen[2] = {0, 0};
    int64_t touchStep = -1; // solids: last step the surfaces touched
    Vector3 normal;         // from a to b
    Vector3 tangent[2];
    int count = 0;
    SolverPoint points[4];
    float friction = 0.0f, restitution = 0.0f;
    Vector3 relativeVelocity; // of b relative to a
    Vector3 impulse;          // on b, last step
    int bodyA = -1, bodyB = -1;
};

class PairTable {
public:
    using Map = std::unordered_map<uint64_t, Pair>;
    using iterator = Map::iterator;

    // The key of the pair of two slots, whichever comes first.
    static uint64_t Key(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
    }

    PairTable() : _slots(kIndexed * kIndexed, nullptr) {}
    PairTable(const PairTable&) = delete;
    PairTable& operator=(const PairTable&) = delete;

    iterator begin() { return _map.begin(); }
    iterator end() { return _map.end(); }
    size_t size() const { return _map.size(); }
    // Moves whenever a pair begins or ends: until then a pair found stays the
    // one found.
    uint64_t changes() const { return _changes; }

    Pair* Find(uint64_t key) {
        if (size_t place; Indexed(key, place)) return _slots[place];
        auto it = _map.find(key);
        return it != _map.end() ? &it->second : nullptr;
    }

    // A new pair under a key that has none.
    Pair* Add(uint64_t key, const Pair& fresh) {
        Pair* added;
        if (_spare.empty()) {
            added = &_map.emplace(key, fresh).first->second;
        } else {
            Map::node_type node = std::move(_spare.back());
            _spare.pop_back();
            node.key() = key;
            node.mapped() = fresh;
            added = &_map.insert(std::move(node)).position->second;
        }
        if (size_t place; Indexed(key, place)) _slots[place] = added;
        ++_changes;
        return added;
    }

    // Erases like unordered_map::erase, keeping the node for a pair that
    // begins later, so a pair that comes and goes (a paw in and out of a
    // volume) allocates nothing.
    iterator Erase(iterator it) {
        constexpr size_t kKeptNodes = 64;
        if (size_t place; Indexed(it->first, place)) _slots[place] = nullptr;
        ++_changes;
        auto next = std::next(it);
        Map::node_type node = _map.extract(it);
        if (_spare.size() < kKeptNodes) {
            node.mapped() = Pair(); // lets go of the colliders
            _spare.push_back(std::move(node));
        }
        return next;
    }
    void Erase(uint64_t key) {
        auto it = _map.find(key);
        if (it != _map.end()) Erase(it);
    }

private:
    // Pairs of slots below this have their place in the table.
    static constexpr uint64_t kIndexed = 64;
    static bool Indexed(uint64_t key, size_t& place) {
        const uint64_t a = key >> 32, b = key & 0xffffffffu;
        if (b >= kIndexed) return false; // a < b
        place = static_cast<size_t>(a * kIndexed + b);
        return true;
    }

    Map _map;
    std::vector<Pair*> _slots;
    std::vector<Map::node_type> _spare;
    uint64_t _changes = 0;
};
