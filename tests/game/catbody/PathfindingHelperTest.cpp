#include "game/Cat/PathfindingHelper.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "tests/game/LogLines.h"
#include "tests/support/EngineFixture.h"

namespace {

// A 6 x 6 floor with a wall across its middle (x = 0, z from -1.5 to 1.5), so
// a walk from the left half to the right half has to go round one of its ends.
class PathfindingHelperTest : public EngineTest {
protected:
    void SetUp() override {
        NavMeshBuildSources sources;
        sources.AddWalkableRect({0, 0, 0}, {6, 6});
        sources.AddObstacle({0, 0.5f, 0}, Quaternion::identity(), {0.2f, 1.0f, 3.0f});
        NavMesh::Instance().Build(sources);
        cat = GameObject::Create("cat");
        pather = cat->AddComponent<Cat::PathfindingHelper>();
        Frames(1);
    }
    void PlaceCat(const Vector3& p) { cat->transform()->SetPosition(p); }
    static int Replans(const LogCapture& log) { return CountLines(log, "Waypoint: "); }

    GameObject* cat = nullptr;
    Cat::PathfindingHelper* pather = nullptr;
};

TEST_F(PathfindingHelperTest, FirstCallAtTheOriginAsksNothingAndReturnsTheDestination) {
    PlaceCat({-2, 0, -2});
    LogCapture log;
    EXPECT_EQ(pather->GetNextWaypoint(Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Replans(log), 0);
}

TEST_F(PathfindingHelperTest, ReplansOnlyWhenTheDestinationMovedMoreThanFiveCentimetres) {
    struct Case {
        float move;
        bool replans;
    };
    // Measured from the origin, the destination before the first plan.
    for (Case c : {Case{0.05f, false}, Case{0.0501f, true}, Case{0.03f, false}, Case{0.2f, true}}) {
        SetUp();
        PlaceCat({-2, 0, -2});
        LogCapture log;
        pather->GetNextWaypoint({c.move, 0, 0});
        EXPECT_EQ(Replans(log) > 0, c.replans) << c.move;
    }
}

TEST_F(PathfindingHelperTest, SmallMovesDragTheRouteEndUntilTheyAddUpPastTheThreshold) {
    PlaceCat({-2, 0, -2});
    const Vector3 planned(-1, 0, -2);
    pather->GetNextWaypoint(planned); // a straight route: the cat's spot, then the destination
    LogCapture log;
    // Each step is 3 cm: the first only moves the route's end, the second makes
    // 6 cm since the plan and re-plans.
    const Vector3 first = planned + Vector3(0, 0, 0.03f);
    EXPECT_EQ(pather->GetNextWaypoint(first), first);
    EXPECT_EQ(Replans(log), 0);
    const Vector3 second = planned + Vector3(0, 0, 0.06f);
    EXPECT_NEAR(Vector3::Distance(pather->GetNextWaypoint(second), second), 0.0f, 1e-5f);
    EXPECT_GT(Replans(log), 0);
}

TEST_F(PathfindingHelperTest, HandsOutTheCornersInTurnAndKeepsTheLastOne) {
    PlaceCat({-2, 0, 0});
    const Vector3 destination(2, 0, 0);
    Vector3 waypoint = pather->GetNextWaypoint(destination);
    // The wall is in the way: the first waypoint is at one of its ends.
    EXPECT_NEAR(std::fabs(waypoint.z), 1.6f, 0.1f);
    EXPECT_NEAR(waypoint.x, 0.0f, 0.3f);
    EXPECT_EQ(pather->GetNextWaypoint(destination), waypoint) << "not reached yet, no new corner";

    // Walking up to each corner (within the 0.2 tolerance) hands out the next one
    // in the same call, until the destination is the corner.
    int corners = 1;
    while (Vector3::Distance(waypoint, destination) > 1e-4f && corners < 10) {
        PlaceCat(waypoint + Vector3(0, 0, 0.15f));
        const Vector3 next = pather->GetNextWaypoint(destination);
        EXPECT_NE(next, waypoint);
        waypoint = next;
        ++corners;
    }
    EXPECT_NEAR(Vector3::Distance(waypoint, destination), 0.0f, 1e-4f);
    EXPECT_GE(corners, 2);

    PlaceCat(destination + Vector3(0.1f, 0, 0));
    EXPECT_NEAR(Vector3::Distance(pather->GetNextWaypoint(destination), destination), 0.0f, 1e-4f)
        << "reaching the last corner returns the last corner";
    EXPECT_EQ(pather->GetNextWaypoint(destination), destination) << "and after it the destination";
}

TEST_F(PathfindingHelperTest, AnOffMeshDestinationIsApproachedAlongThePartialPath) {
    PlaceCat({-2, 0, -2});
    const Vector3 outside(-2, 0, 5); // 2 m beyond the floor's edge at z = 3
    LogCapture log;
    const Vector3 waypoint = pather->GetNextWaypoint(outside);
    EXPECT_GT(Replans(log), 0);
    EXPECT_LT(waypoint.z, 3.0f) << "the partial path ends on the floor, nearest the destination";
    EXPECT_GT(waypoint.z, 2.5f);
}

TEST_F(PathfindingHelperTest, AFailedQueryLeavesTheDestinationAsTheOnlyWaypoint) {
    PlaceCat({20, 0, 20}); // far off the mesh: the start cannot be snapped onto it
    LogCapture log;
    const Vector3 destination(1, 0, 1);
    EXPECT_EQ(pather->GetNextWaypoint(destination), destination);
    EXPECT_EQ(Replans(log), 0);
    // The lone point is a route like any other: a later small move drags it along.
    const Vector3 nudged = destination + Vector3(0.02f, 0, 0);
    EXPECT_EQ(pather->GetNextWaypoint(nudged), nudged);
}

TEST_F(PathfindingHelperTest, SteeringBeforeTheFirstFrameDoesNotNeedTheFirstFrame) {
    GameObject* early = GameObject::Create("early");
    early->transform()->SetPosition({-2, 0, -2});
    auto* fresh = early->AddComponent<Cat::PathfindingHelper>();
    const Vector3 destination(-1, 0, -2);
    EXPECT_EQ(fresh->GetNextWaypoint(destination), destination);
}

} // namespace
