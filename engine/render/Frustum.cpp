/*
 * Extracts inward-facing view planes from a clip matrix and tests boxes against them, rejecting a
 * box as soon as it lies wholly outside one plane.
 */
#include "engine/render/Frustum.h"

Frustum Frustum::FromMatrix(const Matrix4x4& clip) {
    // Rows of the clip matrix combine into the planes -w <= x, y, z <= w.
    auto row = [&](int r) { return Vector4(clip.Get(r, 0), clip.Get(r, 1), clip.Get(r, 2), clip.Get(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Inside the view w + x >= 0 and w - x >= 0, so row 3 plus or minus an axis row gives the two
    // opposite planes of that axis.
    auto make = [](const Vector4& a, const Vector4& b, float sign) {
        Vector3 n{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z};
        float d = a.w + sign * b.w;
        const float len = n.magnitude();
        Plane p;
        if (len > 0.0f) {
            p.normal = n / len;
            p.distance = d / len;
        }
        return p;
    };
    Frustum f;
    f.planes = {make(r3, r0, 1),  make(r3, r0, -1), make(r3, r1, 1),
                make(r3, r1, -1), make(r3, r2, 1),  make(r3, r2, -1)};
    return f;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane's normal.
        const Vector3 e = bounds.extents;
        // For normal (0.6, 0.8, 0) and extents (1, 1, 1) the reach is 1.4: a centre 1 unit outside
        // still counts as visible, one 2 units outside does not.
        const float reach =
            std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}
