/*
 * Keeps an axis-aligned box and answers containment, overlap, nearest-point and ray queries on it.
 * The corners are worked out from centre and half-size at each query. Encapsulate goes the other
 * way, taking the outermost corners and rebuilding the box through FromMinMax.
 */
#pragma once
#include "engine/math/Ray.h"

// Axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size: 4 along an axis is stored as an extent of 2.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) { *this = FromMinMax(lo, hi); }
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    // The amount is added to the full size, so Expand(2) moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    // Slab test; distance is 0 when the ray starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const {
        float tmin = 0.0f, tmax = Mathf::Infinity;
        Vector3 lo = min(), hi = max();
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            // A ray parallel to this pair of faces never crosses them, and dividing by d would
            // give infinities or NaN. It misses unless it starts between them.
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[i] || o > hi[i]) return false;
                continue;
            }
            float inv = 1.0f / d;
            float t0 = (lo[i] - o) * inv, t1 = (hi[i] - o) * inv;
            if (t0 > t1) std::swap(t0, t1);
            // Starting from tmin 0 rejects boxes behind the origin, whose tmax is negative. Faces
            // at 2 and 4 ahead give a distance of 2.
            tmin = std::max(tmin, t0);
            tmax = std::min(tmax, t1);
            if (tmin > tmax) return false;
        }
        distance = tmin;
        return true;
    }
};
