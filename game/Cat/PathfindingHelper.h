#pragma once
// Turns a destination into the next point the cat should walk toward: asks the
// navigation mesh for the corners of a path, hands them out one by one, and only
// re-plans when the destination has moved more than 0.05 since the last plan, so a
// steadily tracked target costs one query per 0.05 of its travel.
//
//   Vector3 waypoint = pather->GetNextWaypoint(dot->position());
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include <memory>
#include <vector>

class NavMeshPath;

namespace Cat {

class PathfindingHelper : public Behaviour {
public:
    PathfindingHelper();
    ~PathfindingHelper() override;

    float waypointTolerance = 0.2f; // distance at which a corner counts as reached

    // The point to steer toward now.
    Vector3 GetNextWaypoint(Vector3 destination);

    void Start() override; // creates the reusable path and resets lastDestination

private:
    bool CalculatePathToTarget(Vector3 destination);  // re-plans from the cat's position
    void UpdateFinalDestination(Vector3 destination); // moves the route's last point

    std::unique_ptr<NavMeshPath> path; // reusable result object of the path query
    std::vector<Vector3> pathPoints;   // the corners of the last path, or the lone destination
    int currentPointIndex = 0;         // corner the cat is heading for
    bool hasPath = false;              // pathPoints holds a usable route
    Vector3 lastDestination;           // destination of the last re-plan
};

} // namespace Cat
