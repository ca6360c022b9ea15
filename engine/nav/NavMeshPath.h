#pragma once
// The reusable result of a path query: the corner points from the start (snapped
// onto the mesh) to the end, and how far the path gets.
#include "engine/math/Vector3.h"
#include <vector>

enum class NavMeshPathStatus {
    PathComplete, // reaches the destination
    PathPartial,  // ends at the reachable point nearest the destination
    PathInvalid,  // no path (start off the mesh, no mesh)
};

class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return _corners; }
    NavMeshPathStatus status() const { return _status; }
    void ClearCorners() {
        _corners.clear();
        _status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMeshData;
    std::vector<Vector3> _corners; // capacity is kept between queries
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};
