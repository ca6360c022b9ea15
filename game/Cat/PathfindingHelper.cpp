#include "game/Cat/PathfindingHelper.h"
#include "engine/core/LogFormat.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace Cat {

namespace {
// A destination that has moved this little since the last plan only drags the
// route's end along; re-planning for every twitch of the dot would cost a path
// query per physics step.
constexpr float kReplanDistance = 0.05f;
} // namespace

PathfindingHelper::PathfindingHelper() = default;
PathfindingHelper::~PathfindingHelper() = default;

void PathfindingHelper::Start() {
    if (!path) path = std::make_unique<NavMeshPath>();
    lastDestination = Vector3::zero();
}

Vector3 PathfindingHelper::GetNextWaypoint(Vector3 destination) {
    if (Vector3::Distance(destination, lastDestination) > kReplanDistance) {
        if (!CalculatePathToTarget(destination)) {
            pathPoints.clear();
            pathPoints.push_back(destination);
            hasPath = true;
        }
        lastDestination = destination;
    } else {
        UpdateFinalDestination(destination);
    }

    const int count = static_cast<int>(pathPoints.size());
    if (hasPath && currentPointIndex < count) {
        Vector3 waypoint = pathPoints[currentPointIndex];
        if (Vector3::Distance(transform()->position(), waypoint) <= waypointTolerance) {
            ++currentPointIndex;
            if (currentPointIndex < count) waypoint = pathPoints[currentPointIndex];
        }
        return waypoint;
    }
    return destination;
}

bool PathfindingHelper::CalculatePathToTarget(Vector3 destination) {
    pathPoints.clear();
    currentPointIndex = 0;
    hasPath = false;
    // The states may steer before this component's first frame; the result object
    // is made on first need rather than dereferenced empty.
    if (!path) path = std::make_unique<NavMeshPath>();
    if (!NavMesh::CalculatePath(transform()->position(), destination, NavMesh::AllAreas, *path)) return false;
    for (const Vector3& corner : path->corners()) {
        pathPoints.push_back(corner);
        Log::InfoOf("Waypoint: ", corner);
    }
    hasPath = true;
    return true;
}

void PathfindingHelper::UpdateFinalDestination(Vector3 destination) {
    if (!pathPoints.empty()) pathPoints.back() = destination;
}

} // namespace Cat
