#include "engine/physics/Geometry.h"
#include "engine/core/FloatBits.h"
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
