#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FurnishedRoom.h"
#include <cmath>
#include <vector>

namespace {
constexpr float kRadius = 0.1f;

float PathLength(const NavMeshPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners().size(); ++i)
        length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    return length;
}

// Horizontal distance from p to an obstacle's footprint.
float FootprintDistance(const NavObstacleBox& box, Vector3 p) {
    p.y = box.center.y;
    const Vector3 local = Quaternion::Inverse(box.rotation) * (p - box.center);
    const Vector3 clamped(Mathf::Clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                          Mathf::Clamp(local.y, -box.halfExtents.y, box.halfExtents.y),
                          Mathf::Clamp(local.z, -box.halfExtents.z, box.halfExtents.z));
    return (local - clamped).magnitude();
}

// The closest any point of the path comes to any obstacle (sampled every centimetre).
float Clearance(const NavMeshPath& path, const std::vector<NavObstacleBox>& obstacles) {
    float closest = Mathf::Infinity;
    const auto& c = path.corners();
    for (size_t i = 1; i < c.size(); ++i) {
        const int steps = std::max(1, static_cast<int>(Vector3::Distance(c[i - 1], c[i]) / 0.01f));
        for (int s = 0; s <= steps; ++s) {
            const Vector3 p =
                Vector3::Lerp(c[i - 1], c[i], static_cast<float>(s) / static_cast<float>(steps));
            for (const NavObstacleBox& box : obstacles)
                closest = std::min(closest, FootprintDistance(box, p));
        }
    }
    return closest;
}

// A 6 m x 6 m floor centred on the origin.
NavMeshBuildSources Room() {
    NavMeshBuildSources sources;
    sources.AddWalkableRect({0, 0, 0}, {6, 6});
    return sources;
}

// Two bars forming an L: one along x from -1 to 1 at z 0..0.4, one along z from 0
// to 2.5 at x 0.6..1.
NavMeshBuildSources RoomWithL() {
    NavMeshBuildSources sources = Room();
    sources.AddObstacle({0, 0.5f, 0.2f}, Quaternion::identity(), {2, 1, 0.4f});
    sources.AddObstacle({0.8f, 0.5f, 1.25f}, Quaternion::identity(), {0.4f, 1, 2.5f});
    return sources;
}

// A table 0.75 high, 1.2 x 0.6, centred at (1, 1).
NavMeshBuildSources RoomWithTable() {
    NavMeshBuildSources sources = Room();
    sources.AddSolidBox({1, 0.375f, 1}, Quaternion::identity(), {1.2f, 0.75f, 0.6f});
    return sources;
}
} // namespace

TEST(NavMeshPathTest, OpenFloorGivesTheStraightLine) {
    auto mesh = NavMeshBuilder::Build(Room(), {});
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-2, 0, -2}, {2, 0, 1.5f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners().size(), 2u);
    EXPECT_EQ(path.corners()[0], Vector3(-2, 0, -2));
    EXPECT_EQ(path.corners()[1], Vector3(2, 0, 1.5f));
}

TEST(NavMeshPathTest, CornersHugTheLShapedObstacleAtTheAgentsRadius) {
    const NavMeshBuildSources sources = RoomWithL();
    auto mesh = NavMeshBuilder::Build(sources, {});
    NavMeshPath path;
    // From inside the crook of the L to beyond it: the short way round is past
    // the free end of the x bar, over its two corners.
    ASSERT_TRUE(mesh->CalculatePath({0, 0, 1}, {2, 0, -1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners().size(), 4u) << "a straight-pulled path, not a staircase";
    const float tolerance = 0.03f;
    EXPECT_NEAR(path.corners()[1].x, -1.0f - kRadius, tolerance);
    EXPECT_NEAR(path.corners()[1].z, 0.4f + kRadius, tolerance);
    EXPECT_NEAR(path.corners()[2].x, -1.0f - kRadius, tolerance);
    EXPECT_NEAR(path.corners()[2].z, 0.0f - kRadius, tolerance);
    EXPECT_GE(Clearance(path, sources.obstacles), kRadius - 0.005f);
    // Within a few centimetres of the taut string around the bar's corners.
    const float taut = Vector3::Distance({0, 0, 1}, {-1.1f, 0, 0.5f}) + 0.6f +
                       Vector3::Distance({-1.1f, 0, -0.1f}, {2, 0, -1});
    EXPECT_NEAR(PathLength(path), taut, 0.05f);

    // The way back takes the same corners in reverse order.
    NavMeshPath back;
    ASSERT_TRUE(mesh->CalculatePath({2, 0, -1}, {0, 0, 1}, NavMesh::AllAreas, back));
    ASSERT_EQ(back.corners().size(), 4u);
    EXPECT_LT(Vector3::Distance(back.corners()[1], path.corners()[2]), 0.03f);
    EXPECT_LT(Vector3::Distance(back.corners()[2], path.corners()[1]), 0.03f);
}

TEST(NavMeshPathTest, PathsThroughAFurnishedRoomKeepClearOfEveryPiece) {
    NavMeshBuildSources sources = FurnishedRoom();
    auto mesh = NavMeshBuilder::Build(sources, {});
    const Vector3 spots[] = {{-2.7f, 0, 0.9f}, {2.7f, 0, -2.7f},  {0, 0, 0},       {-0.2f, 0, 1.6f},
                             {2.7f, 0, 1.0f},  {-2.0f, 0, -2.6f}, {1.6f, 0, -0.6f}};
    for (const Vector3& from : spots)
        for (const Vector3& to : spots) {
            NavMeshPath path;
            ASSERT_TRUE(mesh->CalculatePath(from, to, NavMesh::AllAreas, path)) << from << " -> " << to;
            EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << from << " -> " << to;
            EXPECT_EQ(path.corners().front(), from);
            EXPECT_EQ(path.corners().back(), to);
            // The spots stand in the open, so the whole path keeps the radius from every piece.
            EXPECT_GE(Clearance(path, sources.obstacles), kRadius - 0.01f) << from << " -> " << to;
            for (const Vector3& c : path.corners())
                EXPECT_NEAR(c.y, 0.0f, 1e-5f);
        }
}

TEST(NavMeshPathTest, ATableTopIsAnIslandReachedOnlyByAPartialPath) {
    auto mesh = NavMeshBuilder::Build(RoomWithTable(), {});
    EXPECT_EQ(mesh->islandCount(), 2);
    NavMeshPath path;

    // From the floor to the table top: success, ending on the floor beside the table.
    ASSERT_TRUE(mesh->CalculatePath({-2, 0, -2}, {1, 0.75f, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    const Vector3 last = path.corners().back();
    EXPECT_NEAR(last.y, 0.0f, 1e-5f);
    const float beside = Vector2(last.x - 1, last.z - 1).magnitude();
    EXPECT_GE(beside, 0.3f + kRadius - 1e-3f); // off the table's footprint by the radius
    EXPECT_LE(beside, 0.3f + kRadius + 0.04f); // on the long side, nearest the destination

    // Along the table top itself: complete, at its height.
    ASSERT_TRUE(mesh->CalculatePath({0.7f, 0.75f, 1}, {1.4f, 0.75f, 1.1f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    for (const Vector3& c : path.corners())
        EXPECT_NEAR(c.y, 0.75f, 1e-5f);

    // From the table down to the floor: to the table's edge only.
    ASSERT_TRUE(mesh->CalculatePath({1, 0.75f, 1}, {-2, 0, -2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners().back().y, 0.75f, 1e-5f);
}

TEST(NavMeshPathTest, HeadroomDecidesWhetherTheFloorUnderASlabIsWalkable) {
    struct Case {
        float underside; // height of the slab's lower face
        bool straight;   // the agent walks under it
    };
    for (const Case c : {Case{0.65f, true}, Case{0.31f, true}, Case{0.2f, false}, Case{0.05f, false}}) {
        NavMeshBuildSources sources = Room();
        sources.AddSolidBox({0, c.underside + 0.05f, 0}, Quaternion::identity(), {1.0f, 0.1f, 1.0f});
        auto mesh = NavMeshBuilder::Build(sources, {});
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({0, 0, -1.5f}, {0, 0, 1.5f}, NavMesh::AllAreas, path)) << c.underside;
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
        EXPECT_EQ(path.corners().size() == 2, c.straight) << c.underside;
    }
}

TEST(NavMeshPathTest, OffMeshPointsSnapFailOrEndPartially) {
    const NavMeshBuildSources sources = RoomWithL();
    auto mesh = NavMeshBuilder::Build(sources, {});
    NavMeshPath path;

    // A start a little above the floor, or inside an obstacle, snaps onto the mesh.
    ASSERT_TRUE(mesh->CalculatePath({-2, 0.3f, -2}, {-2, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners()[0], Vector3(-2, 0, -2));
    ASSERT_TRUE(mesh->CalculatePath({0, 0, 0.1f}, {0, 0, -2}, NavMesh::AllAreas, path));
    EXPECT_NEAR(path.corners()[0].z, -kRadius, 0.03f);

    // A start far off the mesh fails and leaves an invalid, empty path.
    EXPECT_FALSE(mesh->CalculatePath({10, 0, 10}, {0, 0, -2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());

    // A destination outside the room: partial, to the wall nearest it.
    ASSERT_TRUE(mesh->CalculatePath({-2, 0, -2}, {10, 0, -2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners().back().x, 3.0f - kRadius, 0.03f);
    EXPECT_NEAR(path.corners().back().z, -2.0f, 1e-4f);

    // A destination inside an obstacle: partial, to its nearest free point.
    ASSERT_TRUE(mesh->CalculatePath({-2, 0, -2}, {0.8f, 0, 1.5f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_GE(FootprintDistance(sources.obstacles[1], path.corners().back()), kRadius - 1e-3f);
    EXPECT_LE(FootprintDistance(sources.obstacles[1], path.corners().back()), kRadius + 0.04f);

    // Unusable input fails rather than producing a path.
    EXPECT_FALSE(mesh->CalculatePath({NAN, 0, 0}, {0, 0, -2}, NavMesh::AllAreas, path));
    EXPECT_FALSE(mesh->CalculatePath({-2, 0, -2}, {0, INFINITY, 0}, NavMesh::AllAreas, path));
    EXPECT_FALSE(mesh->CalculatePath({-2, 0, -2}, {0, 0, -2}, 0, path));
    EXPECT_FALSE(NavMeshData().CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
}

TEST(NavMeshPathTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    auto mesh = NavMeshBuilder::Build(RoomWithTable(), {});
    NavMeshHit hit;
    // Under the table: the floor beside it is 0.4 away, the top 0.75 above.
    EXPECT_FALSE(mesh->SamplePosition({1, 0, 1}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(mesh->SamplePosition({1, 0, 1}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.distance, 0.3f + kRadius, 0.03f);
    EXPECT_NEAR(hit.position.y, 0.0f, 1e-5f);
    // Above the table: its top.
    ASSERT_TRUE(mesh->SamplePosition({1, 1, 1}, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.distance, 0.25f, 1e-4f);
    EXPECT_FALSE(mesh->SamplePosition({NAN, 0, 0}, hit, 10.0f, NavMesh::AllAreas));
}

TEST(NavMeshPathTest, ThePathObjectIsReusedAcrossQueries) {
    auto mesh = NavMeshBuilder::Build(RoomWithL(), {});
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({0, 0, 1}, {2, 0, -1}, NavMesh::AllAreas, path));
    ASSERT_TRUE(mesh->CalculatePath({-2, 0, -2}, {-2, 0, -1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u); // nothing left over from the longer path
}

TEST(NavMeshBuildTest, DegenerateSourcesBakeAnEmptyOrSmallerMeshWithoutFailing) {
    NavMeshBuildSources sources;
    EXPECT_TRUE(NavMeshBuilder::Build(sources, {})->empty());
    sources.AddWalkableRect({0, 0, 0}, {0, 0});
    sources.AddWalkableRect({NAN, 0, 0}, {1, 1});
    EXPECT_TRUE(NavMeshBuilder::Build(sources, {})->empty());
    // A wall (vertical quad) is not walkable; a floor narrower than the agent is nothing.
    NavMeshBuildSources wall;
    wall.AddWalkableQuad({{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0)}});
    wall.AddWalkableRect({0, 0, 5}, {0.15f, 3});
    EXPECT_TRUE(NavMeshBuilder::Build(wall, {})->empty());
    // Silly settings fall back to usable ones.
    NavMeshBuildSettings silly;
    silly.cellSize = -1;
    silly.agentRadius = NAN;
    EXPECT_FALSE(NavMeshBuilder::Build(Room(), silly)->empty());
    // A vast ground plane bakes with coarser cells instead of running out of memory.
    NavMeshBuildSources vast;
    vast.AddWalkableRect({0, 0, 0}, {2000, 2000});
    auto mesh = NavMeshBuilder::Build(vast, {});
    NavMeshPath path;
    EXPECT_TRUE(mesh->CalculatePath({0, 0, 0}, {500, 0, 500}, NavMesh::AllAreas, path));
}

class NavMeshServiceTest : public EngineTest {};

TEST_F(NavMeshServiceTest, StaticQueriesUseTheSourcesHandedToTheService) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path)); // no mesh yet
    NavMesh::Instance().Build(RoomWithTable());
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, -2}, {2, 0, 2}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({1, 1, 1}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(NavMesh::Instance().data().islandCount(), 2);
}
