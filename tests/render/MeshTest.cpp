/*
 * Checks the render model without drawing a pixel: the geometry and version counter of Mesh, the
 * world bounds a MeshRenderer derives from it, the registry of active renderers, material lists,
 * and the render settings that a scene load resets. Bounds tests go through a GameObject that
 * holds a MeshFilter, which supplies the mesh, and a MeshRenderer, which places it in the world.
 * The fixture gives each test its own engine, which the registry test relies on when it expects to
 * find exactly one renderer.
 */
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/PoseChanges.h"

namespace {
using MeshTest = RenderModelTest;

// The cat's view cone as the attention model builds it: apex at the origin,
// the two far corners turned half the view angle either way from forward.
MeshPtr ViewCone(float angleDeg, float distance) {
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    const Vector3 left = Quaternion::Euler(0, -angleDeg / 2, 0) * Vector3::forward() * distance;
    const Vector3 right = Quaternion::Euler(0, angleDeg / 2, 0) * Vector3::forward() * distance;
    // The order apex, left, right decides which way the face looks: left x right has a positive y,
    // so the normal points up. Swapping the two corners would turn it down.
    mesh->SetPositions({Vector3::zero(), left, right});
    mesh->SetIndices({0, 1, 2});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

TEST_F(MeshTest, ViewConeTriangleFacesUpWithBoundsAroundIt) {
    MeshPtr cone = ViewCone(90.0f, 2.0f);
    ASSERT_EQ(cone->normals().size(), 3u);
    for (const Vector3& n : cone->normals())
        ExpectVecNear(n, Vector3::up());
    // The corners lie 45 degrees either side of forward at distance 2, so x is -1.414 or 1.414 and
    // z is 1.414. The apex at the origin supplies the lower z bound of 0.
    const float side = 2.0f * std::sin(45.0f * Mathf::Deg2Rad);
    ExpectVecNear(cone->bounds().min(), {-side, 0, 0});
    ExpectVecNear(cone->bounds().max(), {side, 0, side});
    EXPECT_TRUE(cone->isDynamic());
}

TEST_F(MeshTest, EveryChangeBumpsTheVersion) {
    Mesh mesh;
    uint64_t v = mesh.version();
    mesh.SetPositions({{0, 0, 0}});
    EXPECT_GT(mesh.version(), v);
    // The version is read again before each step, so each expectation tests one change alone and
    // not the sum of those before it.
    v = mesh.version();
    mesh.RecalculateBounds();
    EXPECT_GT(mesh.version(), v);
    v = mesh.version();
    mesh.Clear();
    EXPECT_GT(mesh.version(), v);
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.indexCount(), 0);
    // A mesh made later never shares a version with an earlier one, even unchanged.
    Mesh other;
    EXPECT_NE(other.version(), mesh.version());
}

TEST_F(MeshTest, IndicesPastThePositionsMarkTheMeshUndrawable) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh.SetIndices({0, 1, 2});
    EXPECT_TRUE(mesh.IndicesValid());
    // Three positions allow indices 0 to 2, so a 3 in submesh 1 spoils the whole mesh although
    // submesh 0 is still good. Replacing submesh 1 alone makes the mesh valid again.
    mesh.SetIndices({0, 1, 3}, 1);
    EXPECT_FALSE(mesh.IndicesValid());
    EXPECT_EQ(mesh.subMeshCount(), 2);
    mesh.SetIndices({0, 2, 1}, 1);
    EXPECT_TRUE(mesh.IndicesValid());
    // Normals over bad indices would read out of range: they fall back to up.
    mesh.SetIndices({0, 1, 7});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals())
        ExpectVecNear(n, Vector3::up());
}

TEST_F(MeshTest, IncompleteTriangleIsDropped) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    // Five indices make one full triangle, 0 1 2; the leftover 3 2 is cut off, which leaves three.
    // A submesh number that was never filled reads as an empty list instead of failing.
    mesh.SetIndices({0, 1, 2, 3, 2});
    EXPECT_EQ(mesh.indices().size(), 3u);
    EXPECT_TRUE(mesh.indices(5).empty());
}

TEST_F(MeshTest, AttributesCountOnlyWithOneEntryPerPosition) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh.SetColors({Color::red()});
    mesh.SetUVs({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_FALSE(mesh.HasColors());
    EXPECT_TRUE(mesh.HasUVs());
    EXPECT_FALSE(mesh.HasNormals());
}

TEST_F(MeshTest, RendererBoundsFollowRotationAndScale) {
    struct Case {
        Vector3 scale, euler, size;
    };
    // Bounds are axis-aligned in the world, so turning the object changes their size. 90 degrees
    // about z swaps the 1 by 2 sides into 2 by 1; 45 degrees about y widens a 0.5 square footprint
    // to 0.5 * (cos 45 + sin 45) = 0.7071, while the height of 0.8 stays.
    const Case cases[] = {
        {{1, 2, 1}, {0, 0, 0}, {1, 2, 1}},
        {{1, 2, 1}, {0, 0, 90}, {2, 1, 1}},
        {{0.5f, 0.8f, 0.5f}, {0, 45, 0}, {0.7071f, 0.8f, 0.7071f}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition({1, 0.4f, 0});
        go->transform()->SetLocalScale(c.scale);
        go->transform()->SetEulerAngles(c.euler);
        go->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
        auto* r = go->AddComponent<MeshRenderer>();
        ExpectVecNear(r->bounds().size(), c.size, 1e-3f);
        ExpectVecNear(r->bounds().center, {1, 0.4f, 0});
    }
}

// A renderer keeps its bounds while nothing they come from changes: every
// kind of change is seen, each compared with a renderer that never kept any.
TEST_F(MeshTest, RendererBoundsFollowEveryChangeOfTheObjectAndItsMesh) {
    GameObject* shelf = GameObject::Create("shelf");
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({1, 0.4f, 0});
    auto* filter = go->AddComponent<MeshFilter>();
    filter->mesh = MeshPrimitives::UnitCube();
    auto* r = go->AddComponent<MeshRenderer>();
    MeshPtr own = ViewCone(60.0f, 1.5f);
    // The order of the list matters, since each change works on the state the one before it left:
    // own has to be in the filter before it is edited, and the filter has to be emptied before the
    // mesh can come back.
    std::vector<PoseChange> changes = PoseChanges(go->transform(), shelf->transform());
    changes.push_back({"another mesh", [&] { filter->mesh = own; }});
    changes.push_back({"the mesh edited", [&] {
                           own->SetPositions({Vector3::zero(), {2, 0, 1}, {0, 1, 2}});
                           own->RecalculateBounds();
                       }});
    changes.push_back({"no mesh", [&] { filter->mesh = nullptr; }});
    changes.push_back({"the mesh back", [&] { filter->mesh = own; }});
    for (const PoseChange& c : changes) {
        c.apply();
        // The fresh renderer sits on the same object, so it reads the same transform and filter
        // but has nothing kept from earlier rounds. It is destroyed at the end of the round, while
        // r lives on into the next one. The comparison is bit for bit, so even a rounding
        // difference fails.
        auto* fresh = go->AddComponent<MeshRenderer>();
        const Bounds kept = r->bounds(), made = fresh->bounds();
        EXPECT_TRUE(SameBits(kept.center, made.center) && SameBits(kept.extents, made.extents)) << c.name;
        DestroyImmediate(fresh);
    }
}

TEST_F(MeshTest, RendererWithoutMeshHasPointBoundsAtItsObject) {
    GameObject* go = GameObject::Create("empty");
    go->transform()->SetPosition({2, 3, 4});
    auto* r = go->AddComponent<MeshRenderer>();
    // The renderer is asked for its mesh while there is no filter, so the lookup at the end shows
    // that an early miss is not remembered.
    EXPECT_EQ(r->mesh(), nullptr);
    ExpectVecNear(r->bounds().center, {2, 3, 4});
    ExpectVecNear(r->bounds().size(), Vector3::zero());
    // A filter added later is found.
    go->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
    EXPECT_NE(r->mesh(), nullptr);
}

TEST_F(MeshTest, RenderersLightsAndCamerasRegisterWhileEnabled) {
    GameObject* go = GameObject::Create("box");
    auto* r = go->AddComponent<MeshRenderer>();
    RenderRegistry& registry = RenderRegistry::Get();
    EXPECT_EQ(registry.renderers(), (std::vector<Renderer*>{r}));
    go->SetActive(false);
    EXPECT_TRUE(registry.renderers().empty());
    go->SetActive(true);
    r->SetEnabled(false);
    EXPECT_TRUE(registry.renderers().empty());
    // Enabled again first, so that the empty list below comes from destroying the object and not
    // from the renderer being off.
    r->SetEnabled(true);
    DestroyImmediate(go);
    EXPECT_TRUE(registry.renderers().empty());
}

TEST_F(MeshTest, ExtraMaterialsStackAndRestore) {
    auto* r = GameObject::Create("box")->AddComponent<MeshRenderer>();
    auto own = std::make_shared<Material>("own");
    auto highlight = std::make_shared<Material>("highlight");
    r->SetMaterial(own);
    // auto makes saved a copy of the list, so the push below leaves it alone and assigning it back
    // drops the highlight.
    auto saved = r->materials;
    r->materials.push_back(highlight);
    EXPECT_EQ(r->materials.size(), 2u);
    r->materials = saved;
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(r->materials.size(), 1u);
}

TEST_F(MeshTest, MaterialFloatPropertiesReadZeroUntilSet) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Width"));
    EXPECT_EQ(m.GetFloat("_Width"), 0.0f);
    m.SetFloat("_Width", 0.348f);
    EXPECT_EQ(m.GetFloat("_Width"), 0.348f);
    EXPECT_FALSE(m.isEmissive());
    m.emissiveColor = Color::red();
    EXPECT_TRUE(m.isEmissive());
}

TEST_F(MeshTest, LoadingAnotherSceneRestoresDefaultRenderSettings) {
    SceneManager::RegisterScene("RenderSettingsDark", [](Scene&) {
        // The setting is a static shared by all scenes. This function runs as part of the load, so
        // for 0.2 to survive that load the defaults must be put back before the function runs, not
        // after it.
        RenderSettings::ambientIntensity = 0.2f;
        GameObject::Create("box")->AddComponent<MeshRenderer>();
    });
    // Sets nothing, so the 1.0 read after its load can only be the restored default.
    SceneManager::RegisterScene("RenderSettingsPlain", [](Scene&) {});
    engine.LoadSceneNow("RenderSettingsDark");
    EXPECT_EQ(RenderSettings::ambientIntensity, 0.2f);
    engine.LoadSceneNow("RenderSettingsPlain");
    EXPECT_EQ(RenderSettings::ambientIntensity, 1.0f);
}
