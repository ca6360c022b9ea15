#include "engine/physics/Contacts.h"
#include <cmath>

namespace PhysicsGeometry {
namespace {

void AddPoint(Manifold& m, const Vector3& p, float separation) {
    // Points closer than this describe the same contact twice.
    for (int i = 0; i < m.count; ++i)
        if ((m.points[i].point - p).sqrMagnitude() < 1e-6f) {
            m.points[i].separation = std::min(m.points[i].separation, separation);
            return;
        }
    if (m.count < 4) m.points[m.count++] = {p, separation};
}

// Sphere or capsule A against any shape B: the core segment's nearest point,
// plus both ends when they touch as well, so a lying capsule rests on two.
bool RoundAgainst(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    Proximity main = SegmentProximity(a.p0, a.p1, b);
    float sep = main.distance - a.radius;
    if (sep > margin) return false;
    out.count = 0;
    out.normal = -main.normal;
    Vector3 onA = main.onSegment - main.normal * a.radius;
    AddPoint(out, (onA + main.onShape) * 0.5f, sep);
    if ((a.p1 - a.p0).sqrMagnitude() > 1e-10f) {
        for (const Vector3& end : {a.p0, a.p1}) {
            Proximity e = SegmentProximity(end, end, b);
            float es = e.distance - a.radius;
            // Only ends that touch along (nearly) the same normal belong to this manifold.
            if (es > margin || Vector3::Dot(e.normal, main.normal) < 0.95f) continue;
            Vector3 endOnA = end - main.normal * a.radius;
            AddPoint(out, endOnA - main.normal * (es * 0.5f), es);
        }
    }
    return true;
}

struct BoxAxisQuery {
    float separation = -Mathf::Infinity;
    int index = -1;
    Vector3 axis;
};

Vector3 BoxVertex(const WorldShape& box, float sx, float sy, float sz) {
    return box.center + box.axis[0] * (sx * box.halfExtents.x) + box.axis[1] * (sy * box.halfExtents.y) +
           box.axis[2] * (sz * box.halfExtents.z);
}

float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    return box.halfExtents.x * std::fabs(Vector3::Dot(box.axis[0], axis)) +
           box.halfExtents.y * std::fabs(Vector3::Dot(box.axis[1], axis)) +
           box.halfExtents.z * std::fabs(Vector3::Dot(box.axis[2], axis));
}

// Clips a polygon to the half space dot(p, n) <= offset.
int ClipPolygon(const Vector3* in, int count, const Vector3& n, float offset, Vector3* out) {
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3& a = in[i];
        const Vector3& b = in[(i + 1) % count];
        float da = Vector3::Dot(a, n) - offset, db = Vector3::Dot(b, n) - offset;
        if (da <= 0.0f) out[written++] = a;
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
            out[written++] = a + (b - a) * (da / (da - db));
    }
    return written;
}

// Face contact: reference box R's face with outward normal n touches box I.
void FaceContact(const WorldShape& ref, int refAxis, const Vector3& n, const WorldShape& inc, float margin,
                 Manifold& m) {
    // The face of I that looks most against n.
    int incAxis = 0;
    float best = -1.0f;
    for (int j = 0; j < 3; ++j) {
        float d = std::fabs(Vector3::Dot(inc.axis[j], n));
        if (d > best) best = d, incAxis = j;
    }
    float sign = Vector3::Dot(inc.axis[incAxis], n) > 0.0f ? -1.0f : 1.0f;
    Vector3 incCenter = inc.center + inc.axis[incAxis] * (sign * inc.halfExtents[incAxis]);
    int u = (incAxis + 1) % 3, v = (incAxis + 2) % 3;
    Vector3 eu = inc.axis[u] * inc.halfExtents[u], ev = inc.axis[v] * inc.halfExtents[v];
    Vector3 poly[16] = {incCenter + eu + ev, incCenter - eu + ev, incCenter - eu - ev, incCenter + eu - ev};
    Vector3 scratch[16];
    int count = 4;
    int r1 = (refAxis + 1) % 3, r2 = (refAxis + 2) % 3;
    for (int side : {r1, r2}) {
        const Vector3& axis = ref.axis[side];
        float c = Vector3::Dot(ref.center, axis);
        count = ClipPolygon(poly, count, axis, c + ref.halfExtents[side], scratch);
        count = ClipPolygon(scratch, count, -axis, -c + ref.halfExtents[side], poly);
        if (count == 0) return;
    }
    Vector3 faceCenter = ref.center + n * ref.halfExtents[refAxis];
    float sep[16];
    int kept = 0;
    Vector3 pts[16];
    for (int i = 0; i < count; ++i) {
        float s = Vector3::Dot(poly[i] - faceCenter, n);
        if (s > margin) continue;
        sep[kept] = s;
        pts[kept++] = poly[i] - n * (s * 0.5f);
    }
    if (kept == 0) return;
    if (kept <= 4) {
        for (int i = 0; i < kept; ++i)
            AddPoint(m, pts[i], sep[i]);
        return;
    }
    // Keep four that span the patch: the deepest, the farthest from it, then
    // the two that widen the area most on either side.
    int chosen[4];
    chosen[0] = 0;
    for (int i = 1; i < kept; ++i)
        if (sep[i] < sep[chosen[0]]) chosen[0] = i;
    chosen[1] = chosen[0] == 0 ? 1 : 0;
    for (int i = 0; i < kept; ++i)
        if ((pts[i] - pts[chosen[0]]).sqrMagnitude() > (pts[chosen[1]] - pts[chosen[0]]).sqrMagnitude())
            chosen[1] = i;
    Vector3 edge = pts[chosen[1]] - pts[chosen[0]];
    float most = 0.0f, least = 0.0f;
    chosen[2] = chosen[3] = -1;
    for (int i = 0; i < kept; ++i) {
        float area = Vector3::Dot(Vector3::Cross(edge, pts[i] - pts[chosen[0]]), n);
        if (area > most) most = area, chosen[2] = i;
        if (area < least) least = area, chosen[3] = i;
    }
    for (int c : chosen)
        if (c >= 0) AddPoint(m, pts[c], sep[c]);
}

bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, Manifold& m) {
    Vector3 d = b.center - a.center;
    BoxAxisQuery faceA, faceB, edge;
    for (int i = 0; i < 3; ++i) {
        float s = std::fabs(Vector3::Dot(d, a.axis[i])) - (a.halfExtents[i] + ProjectedRadius(b, a.axis[i]));
        if (s > margin) return false;
        if (s > faceA.separation) faceA = {s, i, a.axis[i]};
    }
    for (int j = 0; j < 3; ++j) {
        float s = std::fabs(Vector3::Dot(d, b.axis[j])) - (b.halfExtents[j] + ProjectedRadius(a, b.axis[j]));
        if (s > margin) return false;
        if (s > faceB.separation) faceB = {s, j, b.axis[j]};
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = Vector3::Cross(a.axis[i], b.axis[j]);
            float len = axis.magnitude();
            // Near-parallel edges give no axis the faces do not already test.
            if (len < 1e-3f) continue;
            axis /= len;
            float s =
                std::fabs(Vector3::Dot(d, axis)) - (ProjectedRadius(a, axis) + ProjectedRadius(b, axis));
            if (s > margin) return false;
            if (s > edge.separation) edge = {s, i * 3 + j, axis};
        }
    m.count = 0;
    // Faces are preferred: they give a stable patch, edges only a point.
    const float tolerance = 0.005f;
    float faceBest = std::max(faceA.separation, faceB.separation);
    if (edge.index >= 0 && edge.separation > faceBest + tolerance) {
        Vector3 n = Vector3::Dot(edge.axis, d) < 0.0f ? -edge.axis : edge.axis;
        int i = edge.index / 3, j = edge.index % 3;
        // The edge of A furthest along n and the edge of B furthest against it.
        Vector3 ca = a.center, cb = b.center;
        for (int k = 0; k < 3; ++k) {
            if (k != i)
                ca += a.axis[k] * (Vector3::Dot(a.axis[k], n) > 0 ? a.halfExtents[k] : -a.halfExtents[k]);
            if (k != j)
                cb += b.axis[k] * (Vector3::Dot(b.axis[k], n) > 0 ? -b.halfExtents[k] : b.halfExtents[k]);
        }
        Vector3 ea = a.axis[i] * a.halfExtents[i], eb = b.axis[j] * b.halfExtents[j];
        float s, t;
        Vector3 pa, pb;
        ClosestPointsSegmentSegment(ca - ea, ca + ea, cb - eb, cb + eb, s, t, pa, pb);
        m.normal = n;
        AddPoint(m, (pa + pb) * 0.5f, edge.separation);
        return true;
    }
    if (faceA.separation >= faceB.separation - tolerance * 0.1f) {
        Vector3 n = Vector3::Dot(faceA.axis, d) < 0.0f ? -faceA.axis : faceA.axis;
        m.normal = n;
        FaceContact(a, faceA.index, n, b, margin, m);
    } else {
        Vector3 n = Vector3::Dot(faceB.axis, d) < 0.0f ? faceB.axis : -faceB.axis; // B's face towards A
        m.normal = -n;
        FaceContact(b, faceB.index, n, a, margin, m);
    }
    if (m.count == 0) {
        // Clipping lost the patch (a box far inside another): fall back to
        // the deepest corner so the pair still gets pushed apart.
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    Vector3 v = BoxVertex(b, sx, sy, sz);
                    float s = Vector3::Dot(v - a.center, m.normal) - ProjectedRadius(a, m.normal);
                    if (m.count == 0 || s < m.points[0].separation) {
                        m.count = 1;
                        m.points[0] = {v, s};
                    }
                }
    }
    return true;
}
} // namespace

bool Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    out.count = 0;
    if (!a.isBox()) return RoundAgainst(a, b, margin, out);
    if (!b.isBox()) {
        if (!RoundAgainst(b, a, margin, out)) return false;
        out.normal = -out.normal;
        return true;
    }
    return BoxBox(a, b, margin, out);
}

} // namespace PhysicsGeometry
