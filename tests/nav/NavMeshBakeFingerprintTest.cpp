// The bake is a long chain of grid passes whose result must not drift when the
// passes are made faster: each case bakes a scene and compares the whole mesh,
// bit for bit, with the fingerprint the plain passes (every cell tested against
// every source, a heap-ordered erosion) gave when it was recorded. A change to a
// scene, to the settings or on purpose to the bake records it anew: the failure
// prints the fingerprint the bake gives now.
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/support/FurnishedRoom.h"
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {
std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, v);
    return text;
}

NavMeshBuildSources Floor(float size = 6.0f) {
    NavMeshBuildSources sources;
    sources.AddWalkableRect({0, 0, 0}, {size, size});
    return sources;
}

// Boxes turned about every axis: sloped tops, one too steep to walk, footprints
// whose cells are cut diagonally.
NavMeshBuildSources TiltedBoxes() {
    NavMeshBuildSources s = Floor();
    s.AddSolidBox({-1.5f, 0.2f, -1.5f}, Quaternion::Euler(20, 0, 0), {1.2f, 0.4f, 1.0f});
    s.AddSolidBox({1.5f, 0.3f, -1.2f}, Quaternion::Euler(0, 37, 15), {1.0f, 0.3f, 0.8f});
    s.AddSolidBox({1.2f, 0.5f, 1.5f}, Quaternion::Euler(60, 10, 0), {0.8f, 0.8f, 0.8f});
    s.AddSolidBox({-1.4f, 0.6f, 1.4f}, Quaternion::Euler(-8, 123, 4), {1.4f, 0.1f, 0.9f});
    s.AddObstacle({0.2f, 0.5f, 0.1f}, Quaternion::Euler(0, 45, 90), {0.3f, 1.5f, 0.3f});
    return s;
}

// Surfaces over surfaces: rugs within a step of the floor merge into it, a slab
// too low to pass under, a shelf far above, a table on legs with room beneath,
// a step up and a ramp.
NavMeshBuildSources Layers() {
    NavMeshBuildSources s = Floor();
    s.AddWalkableRect({-1.0f, 0.01f, -1.0f}, {1.5f, 1.0f});
    s.AddWalkableRect({-0.8f, 0.05f, -1.1f}, {0.6f, 1.4f});
    s.AddSolidBox({1.2f, 0.22f, -1.3f}, Quaternion::identity(), {1.0f, 0.04f, 1.0f});
    s.AddSolidBox({-1.5f, 1.6f, 1.5f}, Quaternion::identity(), {1.2f, 0.05f, 0.5f});
    s.AddSolidBox({1.0f, 0.72f, 1.2f}, Quaternion::identity(), {1.2f, 0.06f, 0.8f});
    for (float x : {0.45f, 1.55f})
        for (float z : {0.85f, 1.55f})
            s.AddObstacle({x, 0.35f, z}, Quaternion::identity(), {0.05f, 0.7f, 0.05f});
    s.AddSolidBox({-2.4f, 0.035f, 0.0f}, Quaternion::identity(), {0.8f, 0.07f, 1.0f});
    s.AddWalkableQuad({{Vector3(0.0f, 0.0f, -2.8f), Vector3(1.0f, 0.0f, -2.8f), Vector3(1.0f, 0.4f, -2.0f),
                        Vector3(0.0f, 0.4f, -2.0f)}});
    return s;
}

// Floors laid at -0 (heights of -0 and 0 side by side sort by the general
// path), in both windings, one turned by 45 degrees, one a triangle (a corner twice).
NavMeshBuildSources OddFloors() {
    NavMeshBuildSources s;
    s.AddWalkableQuad({{Vector3(-2.0f, -0.0f, -1.5f), Vector3(-2.0f, -0.0f, 1.5f), Vector3(0.0f, -0.0f, 1.5f),
                        Vector3(0.0f, -0.0f, -1.5f)}});
    s.AddWalkableQuad({{Vector3(0.0f, 0.0f, -1.5f), Vector3(0.0f, 0.0f, 1.5f), Vector3(2.0f, 0.0f, 1.5f),
                        Vector3(2.0f, 0.0f, -1.5f)}});
    s.AddWalkableQuad({{Vector3(0.0f, 0.3f, 2.0f), Vector3(1.0f, 0.3f, 3.0f), Vector3(0.0f, 0.3f, 4.0f),
                        Vector3(-1.0f, 0.3f, 3.0f)}});
    s.AddWalkableQuad({{Vector3(2.0f, 0.0f, 2.0f), Vector3(3.5f, 0.0f, 2.0f), Vector3(2.0f, 0.0f, 3.5f),
                        Vector3(2.0f, 0.0f, 3.5f)}});
    s.AddObstacle({0.0f, 0.5f, 0.0f}, Quaternion::Euler(0, 30, 0), {0.4f, 1.0f, 0.4f});
    return s;
}

// Obstacles right at what the bake decides by: tops at the step's height and a
// hair either side of it, undersides at the headroom's, boxes tilted to either
// side of 60 degrees, one under the floor and one far above everything.
NavMeshBuildSources Thresholds() {
    NavMeshBuildSources s = Floor();
    const float xs[3] = {-2.0f, -1.0f, 0.0f};
    const float tops[3] = {0.08f, 0.0801f, 0.0799f};
    const float undersides[3] = {0.3f, 0.2999f, 0.3001f};
    for (int k = 0; k < 3; ++k) {
        s.AddObstacle({xs[k], tops[k] * 0.5f, -2.0f}, Quaternion::identity(), {0.5f, tops[k], 0.5f});
        s.AddObstacle({xs[k], undersides[k] + 0.1f, 2.0f}, Quaternion::identity(), {0.5f, 0.2f, 0.5f});
    }
    s.AddObstacle({1.5f, 0.2f, -2.0f}, Quaternion::Euler(59.9f, 0, 0), {0.5f, 0.3f, 0.5f});
    s.AddObstacle({1.5f, 0.2f, 0.0f}, Quaternion::Euler(60.1f, 0, 0), {0.5f, 0.3f, 0.5f});
    s.AddObstacle({1.5f, 0.2f, 2.0f}, Quaternion::Euler(0, 20, 89.0f), {0.5f, 0.3f, 0.5f});
    s.AddObstacle({0.0f, -0.5f, 0.0f}, Quaternion::identity(), {7.0f, 0.9f, 7.0f});
    s.AddObstacle({0.0f, 5.0f, 0.0f}, Quaternion::Euler(0, 10, 0), {7.0f, 1.0f, 7.0f});
    return s;
}

// Shelves stacked over one another, each with headroom: columns of hundreds of
// spans, each linked to its own shelf's neighbours.
NavMeshBuildSources Stack(int layers) {
    NavMeshBuildSources s;
    for (int k = 0; k < layers; ++k)
        s.AddWalkableRect({0.0f, 0.35f * static_cast<float>(k), 0.0f},
                          {0.4f + 0.025f * static_cast<float>(k % 3), 0.4f});
    return s;
}

struct BakeCase {
    const char* name;
    std::function<NavMeshBuildSources()> sources;
    NavMeshBuildSettings settings;
    uint64_t fingerprint;
};

NavMeshBuildSettings With(float radius, float cell, float step = 0.08f) {
    NavMeshBuildSettings s;
    s.agentRadius = radius;
    s.cellSize = cell;
    s.stepHeight = step;
    return s;
}
} // namespace

TEST(NavMeshBakeFingerprintTest, SourceScenesBakeTheRecordedMesh) {
    const BakeCase cases[] = {
        {"furnished room", FurnishedRoom, {}, 0xd45e36a5593edc24ull},
        {"furnished room, no radius", FurnishedRoom, With(0.0f, 0.025f), 0xaf8922be5171720cull},
        {"furnished room, coarse cells", FurnishedRoom, With(0.15f, 0.07f), 0x0dc8c0ce818fcf92ull},
        {"tilted boxes", TiltedBoxes, {}, 0x5270c7c4c6b665f3ull},
        {"layers", Layers, {}, 0x68cc953ba25360c0ull},
        {"layers, high step", Layers, With(0.1f, 0.02f, 0.25f), 0x182d53d52bac199cull},
        {"odd floors", OddFloors, {}, 0xac5bebcb468c77c3ull},
        {"thresholds", Thresholds, {}, 0x017a64f3d3184a47ull},
        {"256 shelves", [] { return Stack(256); }, {}, 0x7f32e61f81240082ull},
        {"vast plane", [] { return Floor(2000.0f); }, {}, 0x30434240a92ddffaull},
    };
    for (const BakeCase& c : cases) {
        const uint64_t got = NavMeshBuilder::Build(c.sources(), c.settings)->Fingerprint();
        EXPECT_EQ(Hex(got), Hex(c.fingerprint)) << c.name;
    }
}

TEST(NavMeshBakeFingerprintTest, GameScenesBakeTheRecordedMesh) {
    RegisterContent();
    const std::pair<const char*, uint64_t> cases[] = {
        {"Sandbox", 0x5297bd5ccb8f92dbull},     {"NeedCat", 0x9ca1b1ff549cd521ull},
        {"CatBox", 0xd03a0eab2107652dull},      {"CatCar", 0xbd6e0ea7bedcbd1dull},
        {"Performance", 0x59645c1b09dd965aull},
    };
    for (const auto& [scene, fingerprint] : cases) {
        Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(Hex(NavMesh::Instance().data().Fingerprint()), Hex(fingerprint)) << scene;
    }
}
