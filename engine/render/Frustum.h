#pragma once
// The six planes of a camera's view volume, for skipping what it cannot see.
//
//   Frustum f = Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
//   if (!f.Intersects(renderer->bounds())) continue;
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include <array>

struct Frustum {
    // Each plane keeps the inside where Dot(normal, p) + distance >= 0.
    std::array<Plane, 6> planes;

    // From a clip matrix (projection × view) whose depth runs -1..1.
    static Frustum FromMatrix(const Matrix4x4& clip);
    // Conservative: a box near a corner outside all planes' intersection may
    // still count as visible, never the other way round.
    bool Intersects(const Bounds& bounds) const;
};
