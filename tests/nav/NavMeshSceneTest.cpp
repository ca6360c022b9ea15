#include "content/SceneKit.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace {
BoxCollider* AddBox(GameObject* go, Vector3 size, Vector3 center = {}) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

// A 6 m x 6 m floor slab (top at y = 0), a table, and things the bake must not
// treat as scenery: a trigger, a ball with a body, the cat's own box.
void BuildRoom() {
    AddBox(Place("Floor"), {6, 0.1f, 6}, {0, -0.05f, 0});
    // The table top is scaled from a unit cube, as scenes often author it.
    Transform* table = Place("table", nullptr, {1, 0.375f, 1}).Scale({1.2f, 0.75f, 0.6f}).transform();
    AddBox(table->gameObject(), {1, 1, 1});
    AddBox(Place("goalZone", nullptr, {-1, 0.5f, 0}), {1, 1, 1})->isTrigger = true;
    GameObject* ball = Place("ball", nullptr, {-1, 0.2f, -1.5f});
    AddBox(ball, {0.4f, 0.4f, 0.4f});
    ball->AddComponent<Rigidbody>();
    AddBox(Place("cat", nullptr, {1, 0.15f, -1.5f}).Layer("Cat"), {0.3f, 0.3f, 0.6f});
    AddBox(Place("hidden", nullptr, {-1, 0.5f, 1.5f}).Active(false), {1, 1, 1});
}

class NavMeshSceneTest : public EngineTest {};
} // namespace

TEST_F(NavMeshSceneTest, TheBakeReadsStaticSolidBoxesOnly) {
    BuildRoom();
    const NavMeshBuildSources sources = NavMeshBuilder::CollectFromScene();
    EXPECT_EQ(sources.obstacles.size(), 2u); // the floor and the table
    NavMeshPath path;
    // Straight through the trigger, the ball, the cat's box and the inactive box.
    for (const auto& [from, to] : {std::pair{Vector3(-2.5f, 0, 0), Vector3(0, 0, 0)},
                                   std::pair{Vector3(-1, 0, -2.5f), Vector3(-1, 0, 2.5f)},
                                   std::pair{Vector3(1, 0, -2.5f), Vector3(1, 0, -0.5f)}}) {
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
        EXPECT_EQ(path.corners().size(), 2u) << from << " -> " << to;
    }
    // The scaled table is an island of its own, its top at 0.75.
    EXPECT_EQ(NavMesh::Instance().data().islandCount(), 2);
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, -2}, {1, 0.75f, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({1.2f, 0.9f, 1.1f}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.75f, 1e-4f);
}

TEST_F(NavMeshSceneTest, ARebuildOrASceneLoadBakesTheSceneAsItIsNow) {
    BuildRoom();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-2.5f, 0, 2}, {2.5f, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u);

    // The builder drops a wall across the room; the mesh follows once asked to.
    AddBox(Place("wall", nullptr, {0, 0.5f, 1}), {0.2f, 1, 4});
    ASSERT_TRUE(NavMesh::CalculatePath({-2.5f, 0, 2}, {2.5f, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u); // not yet: the baked mesh stays until a rebuild
    NavMesh::Instance().RequestRebuild();
    ASSERT_TRUE(NavMesh::CalculatePath({-2.5f, 0, 2}, {2.5f, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u);
    EXPECT_NEAR(path.corners()[1].z, -1.0f - 0.1f, 0.03f); // round the free end of the wall (z -1 .. 3)

    // A newly loaded scene is baked from its own colliders.
    SceneManager::RegisterScene("NavEmptyRoom", [](Scene&) {
        AddBox(Place("Floor"), {2, 0.1f, 2}, {0, -0.05f, 0});
    });
    ASSERT_TRUE(engine.LoadSceneNow("NavEmptyRoom"));
    EXPECT_FALSE(
        NavMesh::CalculatePath({-2.5f, 0, 2}, {2.5f, 0, 2}, NavMesh::AllAreas, path)); // off the small floor
    ASSERT_TRUE(NavMesh::CalculatePath({-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}
