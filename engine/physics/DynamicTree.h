#pragma once
// A bounding-volume hierarchy of fattened boxes that is updated in place as
// proxies move: a proxy only re-enters the tree when it leaves its fat box.
// Insertion follows the surface-area heuristic and rotations keep the tree
// balanced, so queries stay logarithmic under churn. Internal to physics.
#include "engine/math/Vector3.h"
#include <cstdint>
#include <utility>
#include <vector>

namespace PhysicsGeometry {

struct Aabb {
    Vector3 lo, hi;
    bool Contains(const Aabb& o) const {
        return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && hi.x >= o.hi.x && hi.y >= o.hi.y &&
               hi.z >= o.hi.z;
    }
    bool Overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z &&
               hi.z >= o.lo.z;
    }
    float Area() const {
        Vector3 d = hi - lo;
        return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {Vector3::Min(a.lo, b.lo), Vector3::Max(a.hi, b.hi)};
    }
};

class DynamicTree {
public:
    static constexpr int Null = -1;

    int CreateProxy(const Aabb& fat, int userData);
    void DestroyProxy(int proxy);
    // Replaces the proxy's box; returns false (and does nothing) when the new
    // tight box still fits inside the old fat one.
    // Inline: every collider sync calls it, and mostly the box still fits.
    bool MoveProxy(int proxy, const Aabb& tight, const Aabb& fat) {
        if (N(proxy).box.Contains(tight)) return false;
        Reinsert(proxy, fat);
        return true;
    }
    int UserData(int proxy) const { return _nodes[static_cast<size_t>(proxy)].userData; }
    const Aabb& FatAabb(int proxy) const { return _nodes[static_cast<size_t>(proxy)].box; }

    // Calls visit(userData) for every proxy whose fat box overlaps `box`.
    template <typename Visit> void Query(const Aabb& box, Visit&& visit) const;
    // Walks the proxies along origin + direction * t, t in 0..maxDistance.
    // visit(userData, maxDistance&) may shorten the distance to prune the walk.
    template <typename Visit>
    void RayCast(const Vector3& origin, const Vector3& direction, float maxDistance, Visit&& visit) const;

    // The slab test RayCast prunes with: whether origin + direction * t enters
    // the box for some t in 0..limit, given InverseDirection(direction).
    static Vector3 InverseDirection(const Vector3& direction) {
        // Division by a zero component gives an infinity, which the slab test handles.
        return {1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    }
    static bool RayEnters(const Aabb& b, const Vector3& origin, const Vector3& inv, float limit) {
        float tmin = 0.0f, tmax = limit;
        for (int i = 0; i < 3; ++i) {
            float t0 = (b.lo[i] - origin[i]) * inv[i];
            float t1 = (b.hi[i] - origin[i]) * inv[i];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > tmin) tmin = t0;
            if (t1 < tmax) tmax = t1;
            if (tmin > tmax) return false;
        }
        return true;
    }

    int height() const { return _root == Null ? 0 : _nodes[static_cast<size_t>(_root)].height; }
    int proxyCount() const { return _proxyCount; }

private:
    struct Node {
        Aabb box;
        int parent = Null; // next free node while on the free list
        int child1 = Null;
        int child2 = Null;
        int height = -1; // leaf 0, free -1
        int userData = -1;
        bool IsLeaf() const { return child1 == Null; }
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    // Takes the leaf out and puts it back with the given box.
    void Reinsert(int leaf, const Aabb& fat);
    void RemoveLeaf(int leaf);
    int Balance(int node);
    void Refit(int node);
    Node& N(int i) { return _nodes[static_cast<size_t>(i)]; }
    const Node& N(int i) const { return _nodes[static_cast<size_t>(i)]; }

    std::vector<Node> _nodes;
    int _root = Null;
    int _free = Null;
    int _proxyCount = 0;
};

template <typename Visit> void DynamicTree::Query(const Aabb& box, Visit&& visit) const {
    if (_root == Null) return;
    int stack[256];
    int top = 0;
    std::vector<int> overflow;
    stack[top++] = _root;
    while (top > 0 || !overflow.empty()) {
        int index;
        if (!overflow.empty()) {
            index = overflow.back();
            overflow.pop_back();
        } else {
            index = stack[--top];
        }
        const Node& node = N(index);
        if (!node.box.Overlaps(box)) continue;
        if (node.IsLeaf()) {
            visit(node.userData);
            continue;
        }
        for (int child : {node.child1, node.child2}) {
            if (top < 256)
                stack[top++] = child;
            else
                overflow.push_back(child);
        }
    }
}

template <typename Visit>
void DynamicTree::RayCast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          Visit&& visit) const {
    if (_root == Null) return;
    const Vector3 inv = InverseDirection(direction);
    auto hits = [&](const Aabb& b, float limit) { return RayEnters(b, origin, inv, limit); };
    int stack[256];
    int top = 0;
    std::vector<int> overflow;
    stack[top++] = _root;
    while (top > 0 || !overflow.empty()) {
        int index;
        if (!overflow.empty()) {
            index = overflow.back();
            overflow.pop_back();
        } else {
            index = stack[--top];
        }
        const Node& node = N(index);
        if (!hits(node.box, maxDistance)) continue;
        if (node.IsLeaf()) {
            visit(node.userData, maxDistance);
            continue;
        }
        for (int child : {node.child1, node.child2}) {
            if (top < 256)
                stack[top++] = child;
            else
                overflow.push_back(child);
        }
    }
}

} // namespace PhysicsGeometry
