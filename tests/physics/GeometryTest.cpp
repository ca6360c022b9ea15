#include "engine/physics/Geometry.h"
#include "engine/core/FloatBits.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace PhysicsGeometry;

namespace {
struct SegmentCase {
    const char* name;
    Vector3 a, b, half;
};

void ExpectSameAsFullSearch(const SegmentCase& c) {
    SCOPED_TRACE(c.name);
    const float shortcut = NearestOnSegmentToBox(c.a, c.b, c.half);
    const float searched = NearestOnSegmentToBox(c.a, c.b, c.half, false);
    EXPECT_EQ(FloatBits(shortcut), FloatBits(searched))
        << "a " << c.a.x << "," << c.a.y << "," << c.a.z << " b " << c.b.x << "," << c.b.y << "," << c.b.z
        << " half " << c.half.x << "," << c.half.y << "," << c.half.z << ": " << shortcut << " vs "
        << searched;
}
} // namespace

// Where a capsule's core comes nearest a box decides what the mover and the
// triggers see; skipping the search when the start is plainly nearest must
// give the search's own answer to the bit, the far end winning included.
TEST(GeometryTest, TheNearestPointOnASegmentToABoxIsTheFullSearchsAnswer) {
    const Vector3 unit{0.5f, 0.5f, 0.5f};
    const SegmentCase cases[] = {
        {"standing on the top", {0, 0.6f, 0}, {0, 1.6f, 0}, unit},
        {"hanging below the bottom", {0, -0.6f, 0}, {0, -1.6f, 0}, unit},
        {"reaching down onto the top", {0, 1.6f, 0}, {0, 0.6f, 0}, unit},
        {"foot inside the box", {0.1f, 0.2f, 0.3f}, {0.1f, 1.2f, 0.3f}, unit},
        {"foot exactly on the face", {0, 0.5f, 0}, {0, 1.5f, 0}, unit},
        {"upright beside a wall", {0.7f, -0.2f, 0}, {0.7f, 0.8f, 0}, unit},
        {"leaning away from the wall", {0.7f, -0.2f, 0}, {0.70001f, 0.8f, 0}, unit},
        {"leaning into the wall", {0.7f, -0.2f, 0}, {0.69999f, 0.8f, 0}, unit},
        {"across the corner", {1.0f, 0.0f, 0.8f}, {0.0f, 0.0f, 1.8f}, unit},
        {"through the box", {-2, 0.1f, 0}, {2, 0.1f, 0}, unit},
        {"lying above, heading over", {-2, 0.7f, 0}, {2, 0.7f, 0}, unit},
        {"starting at a negative zero", {-0.0f, 0.9f, -0.0f}, {0.0f, 1.9f, 0.0f}, unit},
        {"ends far apart", {-1e20f, 0.6f, 0}, {1e20f, 0.6f, 0}, unit},
        {"a point, not a segment", {0, 2, 0}, {0, 2, 0}, unit},
        {"flat box", {0, 0.02f, 0}, {0, 0.32f, 0}, {5, 0.01f, 5}},
        {"start nearest only in rounding", {0.5f, 2, 0}, {0.5f - 1e-8f, 3, 0}, unit},
        {"not finite", {NAN, 1, 0}, {0, 2, 0}, unit},
        {"infinite end", {0, 1, 0}, {0, INFINITY, 0}, unit},
    };
    for (const SegmentCase& c : cases)
        ExpectSameAsFullSearch(c);

    // Many more around the faces, edges and corners of boxes of all sizes, the
    // segment leaving or approaching along each axis, some along one axis only.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unitRange(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.01f, 2.0f);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int i = 0; i < 20000; ++i) {
        const Vector3 half{size(rng), size(rng), size(rng)};
        Vector3 a, d;
        for (int k = 0; k < 3; ++k) {
            switch (pick(rng)) {
            case 0:
                a[k] = half[k];
                break; // on a face
            case 1:
                a[k] = -half[k];
                break; // on the opposite face
            case 2:
                a[k] = half[k] + 0.1f * std::fabs(unitRange(rng));
                break;
            default:
                a[k] = 2.0f * half[k] * unitRange(rng);
                break;
            }
            switch (pick(rng)) {
            case 0:
                d[k] = 0.0f;
                break;
            case 1:
                d[k] = 1e-6f * unitRange(rng);
                break;
            default:
                d[k] = 2.0f * unitRange(rng);
                break;
            }
        }
        ExpectSameAsFullSearch({"random", a, a + d, half});
        if (HasFailure()) break;
    }
}

// The yes-or-no overlap tests measure with SegmentDistance, which leaves out
// the points and the normal: its distance must be SegmentProximity's to the
// bit, for balls, capsules and turned boxes, from outside, touching and inside.
TEST(GeometryTest, TheDistanceAloneIsTheProximitysDistance) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
    std::uniform_real_distribution<float> size(0.01f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int i = 0; i < 20000; ++i) {
        WorldShape shape;
        shape.kind = static_cast<ColliderShape::Kind>(kind(rng));
        shape.center = {spread(rng), spread(rng), spread(rng)};
        if (shape.isBox()) {
            const Quaternion turn = Quaternion::Euler(spread(rng) * 90, spread(rng) * 90, spread(rng) * 90);
            shape.axis[0] = turn * Vector3::right();
            shape.axis[1] = turn * Vector3::up();
            shape.axis[2] = turn * Vector3::forward();
            shape.halfExtents = {size(rng), size(rng), size(rng)};
        } else {
            const Vector3 half = shape.kind == ColliderShape::Kind::Capsule
                                     ? Vector3{spread(rng), spread(rng), spread(rng)} * 0.5f
                                     : Vector3::zero();
            shape.p0 = shape.center - half;
            shape.p1 = shape.center + half;
            shape.radius = size(rng) * 0.5f;
        }
        const Vector3 a{spread(rng), spread(rng), spread(rng)};
        const Vector3 b = i % 4 == 0 ? a : Vector3{spread(rng), spread(rng), spread(rng)};
        const float alone = SegmentDistance(a, b, shape);
        const float full = SegmentProximity(a, b, shape).distance;
        ASSERT_EQ(FloatBits(alone), FloatBits(full)) << "case " << i << ": " << alone << " vs " << full;
    }
}

namespace {
// The distance from the line o + t d to the segment p0 p1, in doubles: the
// true geometry the float tests round.
double LineToSegment(const Vector3& o, const Vector3& d, const Vector3& p0, const Vector3& p1) {
    const double dv[3] = {d.x, d.y, d.z};
    const double dd = dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2];
    // The parts of p0 - o and of p1 - p0 across the line; the nearest point
    // of the segment minimises |q0 + s qb| over s in 0..1.
    double q0[3], qb[3];
    const double a[3] = {double(p0.x) - o.x, double(p0.y) - o.y, double(p0.z) - o.z};
    const double ba[3] = {double(p1.x) - p0.x, double(p1.y) - p0.y, double(p1.z) - p0.z};
    const double along0 = (a[0] * dv[0] + a[1] * dv[1] + a[2] * dv[2]) / dd;
    const double alongB = (ba[0] * dv[0] + ba[1] * dv[1] + ba[2] * dv[2]) / dd;
    for (int i = 0; i < 3; ++i) {
        q0[i] = a[i] - along0 * dv[i];
        qb[i] = ba[i] - alongB * dv[i];
    }
    const double bb = qb[0] * qb[0] + qb[1] * qb[1] + qb[2] * qb[2];
    const double s0 = bb > 0.0 ? -(q0[0] * qb[0] + q0[1] * qb[1] + q0[2] * qb[2]) / bb : 0.0;
    const double s = std::clamp(s0, 0.0, 1.0);
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        sum += (q0[i] + s * qb[i]) * (q0[i] + s * qb[i]);
    return std::sqrt(sum);
}
} // namespace

// A ray leaves out the shape test of a sphere or capsule it passes well clear
// of. Wherever that look says so, the shape test itself must find no entry and
// the line must truly pass outside the shape: random shapes from a millimetre
// to kilometres, origins near and very far, lines aimed just past the margin
// and lines slanting toward the axis.
TEST(GeometryTest, ALineRuledClearOfASphereOrCapsuleNeverMeetsIt) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), share(0.0f, 1.0f);
    auto direction = [&] {
        for (;;) {
            const Vector3 v{unit(rng), unit(rng), unit(rng)};
            if (v.sqrMagnitude() > 0.01f && v.sqrMagnitude() <= 1.0f) return v.normalized();
        }
    };
    const float scales[] = {0.001f, 0.3f, 10.0f, 3000.0f};
    int ruledOut = 0, nearTheMargin = 0, met = 0;
    for (int i = 0; i < 200000; ++i) {
        const float scale = scales[i % 4];
        WorldShape s;
        s.kind = i % 3 == 0 ? ColliderShape::Kind::Sphere : ColliderShape::Kind::Capsule;
        const Vector3 middle = Vector3{unit(rng), unit(rng), unit(rng)} * (scale * 5.0f);
        const Vector3 axis = direction();
        const float half = s.kind == ColliderShape::Kind::Sphere ? 0.0f : share(rng) * scale;
        s.p0 = middle - axis * half;
        s.p1 = middle + axis * half;
        s.radius = std::max(1e-4f, share(rng) * share(rng) * scale);
        s.center = middle;
        // Origins from inside the shape's reach to ten thousand times it away.
        const float reach = half + s.radius;
        const float away = reach * std::pow(10.0f, share(rng) * 4.0f);
        const Vector3 origin = middle + direction() * away;
        Vector3 d = direction();
        if (i % 2 == 0) {
            // Aimed past the middle by about what the margin asks, give or take.
            const Vector3 toward = (middle - origin).normalized();
            Vector3 side = Vector3::Cross(toward, direction());
            if (side.sqrMagnitude() < 1e-6f) continue;
            side = side.normalized();
            const float far = (middle - origin).magnitude() + reach;
            const float pass =
                (reach + 0.05f * far * (1.0f + 3.0f * share(rng)) + 1e-3f) * (0.9f + 0.3f * share(rng));
            d = ((middle + side * pass) - origin).normalized();
            if (i % 4 == 0 && half > 0.0f)
                d = (d + axis * (2.0f * unit(rng))).normalized(); // toward the axis
        }
        if (!RayPassesFarFromRound(origin, d, s)) {
            float t;
            Vector3 n;
            met += RayShape(origin, d, Mathf::Infinity, s, t, n) ? 1 : 0;
            continue;
        }
        ++ruledOut;
        const Vector3 m = (s.p0 + s.p1) * 0.5f - origin;
        const float far = m.magnitude() + reach;
        if (Vector3::Cross(m, d).magnitude() < (reach + 0.2f * far + 1e-3f) * 1.01f) ++nearTheMargin;
        float t;
        Vector3 n;
        ASSERT_FALSE(RayShape(origin, d, Mathf::Infinity, s, t, n)) << "case " << i;
        ASSERT_GT(LineToSegment(origin, d, s.p0, s.p1), static_cast<double>(s.radius)) << "case " << i;
    }
    // The cases reach both sides of the look, and close to its margin.
    EXPECT_GT(ruledOut, 20000);
    EXPECT_GT(nearTheMargin, 2000);
    EXPECT_GT(met, 1000);
}
