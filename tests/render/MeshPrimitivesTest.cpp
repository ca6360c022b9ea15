/*
 * Runs every shape in kShapes through the same checks: its bounds, the winding of its triangles
 * with the normals it comes with, and the normals rebuilt from those triangles. Each check calls
 * the shape's make function and measures directions from the origin, which works because the
 * shapes are convex and centred there. Plane and quad are flat and have no inside, so a separate
 * test compares their faces with a fixed direction.
 */
#include "engine/render/MeshPrimitives.h"
#include "tests/render/RenderTestSupport.h"
#include <functional>

namespace {
struct Shape {
    const char* name;
    // A function instead of a mesh, so no geometry is built while the static table is initialised.
    std::function<MeshPtr()> make;
    Vector3 size;
};

const Shape kShapes[] = {
    {"box",
     [] {
         return MeshPrimitives::Box({2, 1, 0.5f});
     },
     {2, 1, 0.5f}},
    {"rounded box",
     [] {
         return MeshPrimitives::RoundedBox({1.2f, 0.9f, 0.7f}, 0.1f, 3);
     },
     {1.2f, 0.9f, 0.7f}},
    {"rounded box, radius too big",
     [] {
         // The radius exceeds half the shortest side, 0.2, and the requested size must hold all
         // the same.
         return MeshPrimitives::RoundedBox({1, 0.4f, 1}, 5.0f);
     },
     {1, 0.4f, 1}},
    {"sphere", [] { return MeshPrimitives::Sphere(0.5f, 16, 10); }, {1, 1, 1}},
    {"capsule", [] { return MeshPrimitives::Capsule(0.25f, 1.5f); }, {0.5f, 1.5f, 0.5f}},
    {"cylinder", [] { return MeshPrimitives::Cylinder(0.5f, 2.0f, 32); }, {1, 2, 1}},
    {"cone", [] { return MeshPrimitives::Cone(0.5f, 1.0f, 32); }, {1, 1, 1}},
    {"unit cube", [] { return MeshPrimitives::UnitCube(); }, {1, 1, 1}},
    {"rounded unit box",
     [] {
         // The dimensions given here do not set the size: the mesh must measure 1 on each axis.
         return MeshPrimitives::RoundedUnitBox({1.2f, 0.9f, 0.1f}, 0.04f);
     },
     {1, 1, 1}},
};

// Circles drawn with segments fall inside their radius on the diagonal; the
// box test only needs the extreme points to lie on the axes, which they do.
constexpr float kSizeTolerance = 1e-3f;

// WithParamInterface adds GetParam() to the fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one from RenderModelTest.
class MeshPrimitivesTest : public RenderModelTest, public ::testing::WithParamInterface<Shape> {};
} // namespace

TEST_P(MeshPrimitivesTest, HasTheRequestedSizeAroundTheOrigin) {
    MeshPtr mesh = GetParam().make();
    ExpectVecNear(mesh->bounds().size(), GetParam().size, kSizeTolerance);
    ExpectVecNear(mesh->bounds().center, Vector3::zero(), kSizeTolerance);
}

TEST_P(MeshPrimitivesTest, TrianglesWindClockwiseSeenFromOutside) {
    MeshPtr mesh = GetParam().make();
    ASSERT_TRUE(mesh->IndicesValid());
    ASSERT_TRUE(mesh->HasNormals() && mesh->HasUVs());
    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    ASSERT_GT(idx.size(), 0u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        // In this left-handed space the cross product points at a viewer who sees the corners run
        // clockwise: (0,0,0), (0,1,0), (1,0,0) seen from -z gives (0,1,0) x (1,0,0) = (0,0,-1). A
        // triangle without area gives zero and fails the strict comparisons below.
        const Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        const Vector3 centroid = (p[idx[t]] + p[idx[t + 1]] + p[idx[t + 2]]) / 3.0f;
        // The shapes are convex: every face looks away from the centre, and so
        // does the normal the lighting uses.
        ASSERT_GT(Vector3::Dot(face, centroid), 0.0f) << GetParam().name << " triangle " << t / 3;
        ASSERT_GT(Vector3::Dot(face, n[idx[t]]), 0.0f) << GetParam().name << " triangle " << t / 3;
    }
    for (const Vector3& normal : n)
        ASSERT_NEAR(normal.magnitude(), 1.0f, 1e-4f) << GetParam().name;
}

TEST_P(MeshPrimitivesTest, RecomputedNormalsStillFaceOutward) {
    // Rebuilding normals from the triangles (as run-time meshes do) must agree
    // with the winding: a flipped triangle would turn a face black.
    auto copy = std::make_shared<Mesh>(*GetParam().make());
    copy->RecalculateNormals();
    const auto& p = copy->positions();
    std::vector<bool> used(p.size(), false);
    for (uint32_t i : copy->indices())
        used[i] = true;
    for (size_t i = 0; i < p.size(); ++i) {
        // A vertex outside every triangle has no face to take a normal from, and one within 0.001
        // of the origin has no clear outward direction.
        if (used[i] && p[i].sqrMagnitude() > 1e-6f) {
            ASSERT_GE(Vector3::Dot(copy->normals()[i], p[i]), 0.0f) << GetParam().name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshPrimitivesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Test names may hold only letters and digits here, so "rounded box,
                             // radius too big" becomes "roundedboxradiustoobig". Shape names must
                             // still differ once the rest is dropped, as duplicate test names are
                             // rejected.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(MeshPrimitivesPlaneTest, PlaneAndQuadFaceTheirViewers) {
    struct Case {
        MeshPtr mesh;
        Vector3 facing;
    };
    const Case cases[] = {{MeshPrimitives::Plane(2, 3, 4), Vector3::up()},
                          {MeshPrimitives::Quad(1, 1), Vector3::back()}};
    for (const Case& c : cases) {
        const auto& p = c.mesh->positions();
        const auto& idx = c.mesh->indices();
        ASSERT_GT(idx.size(), 0u);
        for (size_t t = 0; t < idx.size(); t += 3) {
            // Normalized so that the result compares with a unit vector whatever the size of the
            // triangle.
            Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]).normalized();
            ExpectVecNear(face, c.facing);
        }
    }
    // The plane lies in x and z: the 2 is its width along x, the 3 its depth along z, and it has
    // no thickness.
    ExpectVecNear(MeshPrimitives::Plane(2, 3, 4)->bounds().size(), {2, 0, 3});
}
