#include "engine/physics/Geometry.h"
#include "engine/core/Transform.h"
#include <cmath>

namespace PhysicsGeometry {
namespace {
Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vector3 Perpendicular(const Vector3& n) {
    return AnyPerpendicular(n);
}

Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) {
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

Vector3 FromBoxLocal(const WorldShape& box, const Vector3& p) {
    return box.center + box.axis[0] * p.x + box.axis[1] * p.y + box.axis[2] * p.z;
}

Vector3 ClampToBox(const Vector3& local, const Vector3& h) {
    return {Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
            Mathf::Clamp(local.z, -h.z, h.z)};
}

float SqrDistanceToBox(const Vector3& local, const Vector3& h) {
    Vector3 d = local - ClampToBox(local, h);
    return d.sqrMagnitude();
}

// Whether no point the search below can evaluate on la..lb, la + (lb - la) * x
// with x >= 0 as rounded, is nearer the box than la itself: along every axis the
// segment stays put, lies within the box's slab at la, or heads away from the box
// from outside it. Rounding keeps each coordinate on la's side, the gap to the
// slab then never shrinks, and neither does the sum of the squared gaps. A
// capsule standing on a floor or beside a wall starts at its nearest point.
bool StartIsNearest(const Vector3& la, const Vector3& lb, const Vector3& h) {
    constexpr float kLarge = 1e30f; // far from overflow, and no infinity or NaN
    for (int i = 0; i < 3; ++i) {
        const float a = la[i], along = lb[i] - a, half = h[i];
        if (!(std::fabs(a) < kLarge && std::fabs(lb[i]) < kLarge && std::fabs(along) < kLarge &&
              std::fabs(half) < kLarge))
            return false;
        if (along > 0.0f && !(a >= -half)) return false;
        if (along < 0.0f && !(a <= half)) return false;
    }
    return true;
}

// Entry of a ray into a ball, for an origin known to be outside it.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    if (cc > 0.0f && b > 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// The signed distance of a segment inside a box along the box's face axes:
// the smallest push that frees it, as a negative distance.
Proximity SegmentInsideBox(const Vector3& la, const Vector3& lb, const WorldShape& box) {
    const Vector3& h = box.halfExtents;
    float best = Mathf::Infinity;
    int bestAxis = 1;
    float bestSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float lo = std::min(la[i], lb[i]), hi = std::max(la[i], lb[i]);
        float up = h[i] - lo;   // push along +axis until the lowest end leaves
        float down = hi + h[i]; // push along -axis
        if (up < best) best = up, bestAxis = i, bestSign = 1.0f;
        if (down < best) best = down, bestAxis = i, bestSign = -1.0f;
    }
    Proximity out;
    out.distance = -best;
    out.normal = box.axis[bestAxis] * bestSign;
    // The end deepest along the push is the one that has furthest to go.
    Vector3 deep =
        bestSign > 0 ? (la[bestAxis] < lb[bestAxis] ? la : lb) : (la[bestAxis] > lb[bestAxis] ? la : lb);
    if (std::fabs(la[bestAxis] - lb[bestAxis]) < 1e-6f) deep = (la + lb) * 0.5f;
    out.onSegment = FromBoxLocal(box, deep);
    Vector3 surface = deep;
    surface[bestAxis] = bestSign * h[bestAxis];
    out.onShape = FromBoxLocal(box, surface);
    return out;
}
} // namespace

float WorldShape::volume() const {
    if (isBox()) return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    float ball = 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
    return ball + Mathf::PI * radius * radius * Vector3::Distance(p0, p1);
}

WorldShape MakeWorldShape(const ColliderShape& local, const Transform& transform) {
    WorldShape s;
    MakeWorldShape(local, transform, s);
    return s;
}

void MakeWorldShape(const ColliderShape& local, const Transform& transform, WorldShape& s) {
    // Each case sets every field, those it does not use to a fresh shape's
    // values: a wholesale reset first costs more than the shape itself.
    s.kind = local.kind;
    Vector3 scale = Abs(transform.lossyScale());
    s.center = transform.TransformPoint(local.center);
    // The world rotation is worked out only for the shapes that turn with it:
    // a sphere and an upright capsule leave it to whoever reads it next.
    switch (local.kind) {
    case ColliderShape::Kind::Box: {
        const Quaternion rotation = transform.rotation();
        s.axis[0] = rotation * Vector3::right();
        s.axis[1] = rotation * Vector3::up();
        s.axis[2] = rotation * Vector3::forward();
        s.halfExtents = Vector3::Scale(Abs(local.size), scale) * 0.5f;
        s.p0 = s.p1 = s.center;
        s.radius = 0.0f;
        break;
    }
    case ColliderShape::Kind::Sphere:
        s.axis[0] = Vector3::right();
        s.axis[1] = Vector3::up();
        s.axis[2] = Vector3::forward();
        s.halfExtents = Vector3();
        s.radius = std::fabs(local.radius) * std::max(scale.x, std::max(scale.y, scale.z));
        s.p0 = s.p1 = s.center;
        break;
    case ColliderShape::Kind::Capsule: {
        int d = Mathf::Clamp(local.direction, 0, 2);
        Vector3 axis;
        axis[d] = 1.0f;
        Vector3 worldAxis = local.upright ? Vector3::up() : transform.rotation() * axis;
        float axial = local.upright ? scale.y : scale[d];
        float radial =
            local.upright ? std::max(scale.x, scale.z) : std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
        s.radius = std::fabs(local.radius) * radial;
        float half = std::max(0.0f, std::fabs(local.height) * axial * 0.5f - s.radius);
        s.p0 = s.center - worldAxis * half;
        s.p1 = s.center + worldAxis * half;
        s.axis[0] = Vector3::right();
        s.axis[1] = worldAxis;
        s.axis[2] = Vector3::forward();
        s.halfExtents = Vector3();
        break;
    }
    }
}

WorldShape Translated(const WorldShape& shape, const Vector3& offset) {
    WorldShape s = shape;
    s.center += offset;
    s.p0 += offset;
    s.p1 += offset;
    return s;
}

bool RayAabb(const Vector3& o, const Vector3& inv, float maxDistance, const Vector3& lo, const Vector3& hi) {
    float tmin = 0.0f, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float t0 = (lo[i] - o[i]) * inv[i];
        float t1 = (hi[i] - o[i]) * inv[i];
        // A zero direction gives inf or nan: nan (origin on the slab plane)
        // must keep the ray, which the comparisons below do.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tmin) tmin = t0;
        if (t1 < tmax) tmax = t1;
        if (tmin > tmax) return false;
    }
    return true;
}

bool RayPassesFarFromRound(const Vector3& o, const Vector3& d, const WorldShape& s) {
    if (s.isBox()) return false;
    const Vector3 ba = s.p1 - s.p0;
    // Every point of the shape lies within `reach` of the middle of its core.
    const float reach = ba.magnitude() * 0.5f + s.radius;
    const Vector3 w = (s.p0 + s.p1) * 0.5f - o;
    // The line's distance from that middle, as a cross product: no
    // cancellation, unlike |w|^2 - (w.d)^2.
    const float away = Vector3::Cross(w, d).magnitude();
    // RayShape's sphere tests can be off by about sqrt(eps) (3e-4) times the
    // distance from the origin; its side test of a capsule by that over the
    // sine of the line's slant to the axis, and along the axis over its
    // square. Lines within 30 degrees of the axis are left to RayShape; the
    // margin is over three times the worst of it.
    const float far = w.magnitude() + reach;
    float across = 1.0f; // the squared sine of the slant
    const float baba = ba.sqrMagnitude();
    if (baba > 1e-12f) {
        across = Vector3::Cross(d, ba).sqrMagnitude() / baba;
        if (!(across >= 0.25f)) return false;
    }
    const float margin = 0.05f * far / across + 1e-3f;
    return away > (reach + margin) * 1.01f;
}

bool RayShape(const Vector3& o, const Vector3& d, float maxDistance, const WorldShape& s, float& distance,
              Vector3& normal) {
    if (s.isBox()) {
        Vector3 lo = ToBoxLocal(s, o);
        Vector3 ld{Vector3::Dot(d, s.axis[0]), Vector3::Dot(d, s.axis[1]), Vector3::Dot(d, s.axis[2])};
        const Vector3& h = s.halfExtents;
        if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) return false;
        float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(ld[i]) < 1e-12f) {
                if (lo[i] < -h[i] || lo[i] > h[i]) return false;
                continue;
            }
            float inv = 1.0f / ld[i];
            float t0 = (-h[i] - lo[i]) * inv, t1 = (h[i] - lo[i]) * inv;
            float enterSign = -1.0f; // entering through the -h face
            if (t0 > t1) {
                std::swap(t0, t1);
                enterSign = 1.0f;
            }
            if (t0 > tmin) {
                tmin = t0;
                axis = i;
                sign = enterSign;
            }
            tmax = std::min(tmax, t1);
            if (tmin > tmax) return false;
        }
        if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false;
        distance = tmin;
        normal = s.axis[axis] * sign;
        return true;
    }
    // Sphere or capsule: the nearest meeting, and then (most rays pass it by)
    // whether the ray starts outside, farther than the radius from the core.
    float best = Mathf::Infinity;
    Vector3 ba = s.p1 - s.p0;
    float baba = ba.sqrMagnitude();
    if (baba > 1e-12f) {
        // Side of the cylinder between the caps.
        Vector3 oa = o - s.p0;
        float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa), rdoa = Vector3::Dot(d, oa);
        float a = baba - bard * bard;
        if (a > 1e-12f) {
            float b = baba * rdoa - baoa * bard;
            float c = baba * oa.sqrMagnitude() - baoa * baoa - s.radius * s.radius * baba;
            float h = b * b - a * c;
            if (h >= 0.0f) {
                float t = (-b - std::sqrt(h)) / a;
                float y = baoa + t * bard;
                if (t >= 0.0f && y > 0.0f && y < baba) best = t;
            }
        }
    }
    float t;
    if (RaySphere(o, d, s.p0, s.radius, t)) best = std::min(best, t);
    if (baba > 1e-12f && RaySphere(o, d, s.p1, s.radius, t)) best = std::min(best, t);
    if (best == Mathf::Infinity || !(best <= maxDistance)) return false;
    Vector3 q = ClosestPointOnSegment(s.p0, s.p1, o);
    if ((o - q).sqrMagnitude() <= s.radius * s.radius) return false;
    distance = best;
    Vector3 p = o + d * best;
    Vector3 n = p - ClosestPointOnSegment(s.p0, s.p1, p);
    normal = n.sqrMagnitude() > 1e-12f ? n.normalized() : -d;
    return true;
}

Vector3 AnyPerpendicular(const Vector3& n) {
    Vector3 other = std::fabs(n.x) < 0.57f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(n, other).normalized();
}

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p, float* tOut) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 1e-12f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    if (tOut) *tOut = t;
    return a + ab * t;
}

// Ericson, Real-Time Collision Detection 5.1.9.
void ClosestPointsSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                                 float& s, float& t, Vector3& c1, Vector3& c2) {
    const float eps = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
    } else if (a <= eps) {
        s = 0.0f;
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            t = 0.0f;
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > eps * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
    if (s.isBox()) return FromBoxLocal(s, ClampToBox(ToBoxLocal(s, p), s.halfExtents));
    Vector3 q = ClosestPointOnSegment(s.p0, s.p1, p);
    Vector3 d = p - q;
    float len = d.magnitude();
    if (len <= s.radius) return p;
    return q + d * (s.radius / len);
}

bool ContainsPoint(const WorldShape& s, const Vector3& p) {
    if (s.isBox()) {
        Vector3 l = ToBoxLocal(s, p);
        return std::fabs(l.x) <= s.halfExtents.x && std::fabs(l.y) <= s.halfExtents.y &&
               std::fabs(l.z) <= s.halfExtents.z;
    }
    return (p - ClosestPointOnSegment(s.p0, s.p1, p)).sqrMagnitude() <= s.radius * s.radius;
}

float NearestOnSegmentToBox(const Vector3& la, const Vector3& lb, const Vector3& h, bool shortcuts) {
    // The squared distance to a convex set along a segment is convex, so a
    // golden-section search finds its minimum.
    float t = 0.0f;
    const bool segment = (lb - la).sqrMagnitude() > 1e-14f;
    // When the start is the nearest point the search's answer is the start; the
    // far end is still weighed against it below.
    if (segment && !(shortcuts && StartIsNearest(la, lb, h))) {
        const float g = 0.6180339887f;
        float lo = 0.0f, hi = 1.0f;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = SqrDistanceToBox(la + (lb - la) * x1, h), f2 = SqrDistanceToBox(la + (lb - la) * x2, h);
        for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = SqrDistanceToBox(la + (lb - la) * x1, h);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = SqrDistanceToBox(la + (lb - la) * x2, h);
            }
        }
        t = (lo + hi) * 0.5f;
        // The ends are candidates too: the search only closes in on them.
        if (SqrDistanceToBox(la, h) <= SqrDistanceToBox(la + (lb - la) * t, h)) t = 0.0f;
    }
    if (segment && SqrDistanceToBox(lb, h) < SqrDistanceToBox(la + (lb - la) * t, h)) t = 1.0f;
    return t;
}

namespace {
// Where the box branches start from: the segment in the box's own frame, its
// point nearest the box, that point clamped into the box, the squared gap.
struct NearBox {
    Vector3 la, lb, lp, lq;
    float d2;
};
NearBox NearestToBox(const Vector3& a, const Vector3& b, const WorldShape& s) {
    NearBox n;
    n.la = ToBoxLocal(s, a);
    n.lb = ToBoxLocal(s, b);
    const float t = NearestOnSegmentToBox(n.la, n.lb, s.halfExtents);
    n.lp = n.la + (n.lb - n.la) * t;
    n.lq = ClampToBox(n.lp, s.halfExtents);
    n.d2 = (n.lp - n.lq).sqrMagnitude();
    return n;
}
} // namespace

Proximity SegmentProximity(const Vector3& a, const Vector3& b, const WorldShape& s) {
    Proximity out;
    if (!s.isBox()) {
        float u, v;
        ClosestPointsSegmentSegment(a, b, s.p0, s.p1, u, v, out.onSegment, out.onShape);
        Vector3 d = out.onSegment - out.onShape;
        float len = d.magnitude();
        if (len > 1e-7f) {
            out.normal = d / len;
        } else {
            // Cores cross: any direction across both will do; prefer up so a
            // body sunk into a ball is pushed out on top.
            Vector3 da = b - a, db = s.p1 - s.p0;
            Vector3 across = Vector3::Cross(da, db);
            if (across.sqrMagnitude() < 1e-12f) {
                Vector3 along = da.sqrMagnitude() > 1e-12f ? da : db;
                across = along.sqrMagnitude() > 1e-12f ? Perpendicular(along.normalized()) : Vector3::up();
            }
            out.normal = across.normalized();
            if (out.normal.y < 0.0f) out.normal = -out.normal;
        }
        out.onShape += out.normal * s.radius;
        out.distance = len - s.radius;
        return out;
    }
    const NearBox near = NearestToBox(a, b, s);
    if (near.d2 > 1e-12f) {
        float len = std::sqrt(near.d2);
        out.distance = len;
        out.onSegment = FromBoxLocal(s, near.lp);
        out.onShape = FromBoxLocal(s, near.lq);
        out.normal = (out.onSegment - out.onShape) / len;
        return out;
    }
    return SegmentInsideBox(near.la, near.lb, s);
}

float SegmentDistance(const Vector3& a, const Vector3& b, const WorldShape& s) {
    if (!s.isBox()) {
        float u, v;
        Vector3 onSegment, onShape;
        ClosestPointsSegmentSegment(a, b, s.p0, s.p1, u, v, onSegment, onShape);
        return (onSegment - onShape).magnitude() - s.radius;
    }
    const NearBox near = NearestToBox(a, b, s);
    if (near.d2 > 1e-12f) return std::sqrt(near.d2);
    return SegmentInsideBox(near.la, near.lb, s).distance;
}

// Over the 15 candidate axes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vector3 d = b.center - a.center;
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    Vector3 t{Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float rb = eb.x * ar[i][0] + eb.y * ar[i][1] + eb.z * ar[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea.x * ar[0][j] + ea.y * ar[1][j] + ea.z * ar[2][j];
        float tb = t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j];
        if (std::fabs(tb) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

} // namespace PhysicsGeometry
