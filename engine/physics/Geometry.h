#pragma once
// Shapes placed in the world and the exact tests between them: ray entry,
// closest points, signed distances, overlaps. Internal to the physics module;
// everything here works in world space on plain values.
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include <cmath>

class Transform;

namespace PhysicsGeometry {

// A box is centre, three unit axes and half extents; spheres and capsules are
// a core segment p0..p1 (one point for a sphere) swollen by a radius.
struct WorldShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;
    Vector3 p0, p1;
    float radius = 0.0f;

    bool isBox() const { return kind == ColliderShape::Kind::Box; }
    // Inline: every collider sync makes one.
    Bounds aabb() const {
        if (isBox()) {
            Vector3 e;
            for (int i = 0; i < 3; ++i)
                e += Vector3(std::fabs(axis[i].x), std::fabs(axis[i].y), std::fabs(axis[i].z)) *
                     halfExtents[i];
            return Bounds(center, e * 2.0f);
        }
        Vector3 r(radius, radius, radius);
        return Bounds::FromMinMax(Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r);
    }
    float volume() const;
};

WorldShape MakeWorldShape(const ColliderShape& local, const Transform& transform);
// The same into a shape kept elsewhere, written in place (a sync writes its
// collider's entry without copying a shape just put together aside).
void MakeWorldShape(const ColliderShape& local, const Transform& transform, WorldShape& into);
WorldShape Translated(const WorldShape& shape, const Vector3& offset);

// Whether the line through origin along a unit direction passes a sphere or
// capsule so far off that RayShape, for all its rounding, finds no entry: a
// wide margin that grows with the distance and with the line's slant to the
// capsule's axis. False whenever in doubt (a box, a line near the axis's
// direction, anything not finite).
bool RayPassesFarFromRound(const Vector3& origin, const Vector3& direction, const WorldShape& shape);
// Entry of a ray (unit direction) into the shape within maxDistance. A ray that
// starts inside or on the shape does not hit it.
bool RayShape(const Vector3& origin, const Vector3& direction, float maxDistance, const WorldShape& shape,
              float& distance, Vector3& normal);
// Slab test against an axis-aligned box; returns the entry distance (0 inside).
bool RayAabb(const Vector3& origin, const Vector3& inverseDirection, float maxDistance, const Vector3& lo,
             const Vector3& hi);

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& point);
bool ContainsPoint(const WorldShape& shape, const Vector3& point);

// How a segment core sits against a shape. `distance` is from the segment to
// the shape's surface, negative once the segment is inside; `normal` points
// from the shape towards the segment.
struct Proximity {
    float distance = 0.0f;
    Vector3 onSegment;
    Vector3 onShape;
    Vector3 normal{0, 1, 0};
};
Proximity SegmentProximity(const Vector3& a, const Vector3& b, const WorldShape& shape);
// SegmentProximity's distance alone (the same value), for yes-or-no tests.
float SegmentDistance(const Vector3& a, const Vector3& b, const WorldShape& shape);
// Where on la..lb, given in a box's own frame (half extents h), the point
// nearest the box lies, 0..1, as SegmentProximity measures from it. With
// `shortcuts` false the whole search always runs; tests hold both to one answer.
float NearestOnSegmentToBox(const Vector3& la, const Vector3& lb, const Vector3& h, bool shortcuts = true);

// Separating-axis test of two boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b);
// Whether two shapes touch or overlap. Inline, so a step's many tests of round
// shapes go straight to the distance.
inline bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.isBox() && b.isBox()) return BoxesOverlap(a, b);
    if (!a.isBox()) return SegmentDistance(a.p0, a.p1, b) <= a.radius;
    return SegmentDistance(b.p0, b.p1, a) <= b.radius;
}

void ClosestPointsSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                                 float& s, float& t, Vector3& c1, Vector3& c2);
// Any unit vector at right angles to the unit vector n, the same for the same n.
Vector3 AnyPerpendicular(const Vector3& n);
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p, float* t = nullptr);

} // namespace PhysicsGeometry
