#pragma once
// What a navigation mesh is baked from: walkable surfaces (floor tiles, the tops
// of tables and platforms) and obstacle volumes. A solid box is both: its top is
// a walkable island and its volume blocks whatever lies under or beside it, unless
// there is room for the agent beneath (a table over the floor).
//
//   NavMeshBuildSources sources;
//   sources.AddWalkableRect({0, 0, 0}, {6, 6});                   // the floor
//   sources.AddSolidBox({1, 0.375f, 2}, Quaternion::identity(), {1.2f, 0.75f, 0.6f}); // a table
//   sources.AddObstacle({-1, 0.5f, 0}, Quaternion::Euler(0, 30, 0), {0.4f, 1, 0.4f});
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <array>
#include <vector>

// A flat (planar) convex quad, corners in order around it.
struct NavWalkableQuad {
    std::array<Vector3, 4> corners;
};

// An oriented box in world space.
struct NavObstacleBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
};

struct NavMeshBuildSources {
    std::vector<NavWalkableQuad> walkables;
    std::vector<NavObstacleBox> obstacles;

    // A horizontal rectangle centred at center, size.x along x and size.y along z.
    void AddWalkableRect(const Vector3& center, Vector2 size);
    void AddWalkableQuad(const NavWalkableQuad& quad) { walkables.push_back(quad); }
    void AddObstacle(const Vector3& center, const Quaternion& rotation, const Vector3& size);
    // A box whose upward face is walkable (when flat enough) and whose volume is an obstacle.
    void AddSolidBox(const Vector3& center, const Quaternion& rotation, const Vector3& size,
                     float maxSlopeDegrees = 45.0f);
};
