#pragma once
// Contact manifolds between two world shapes for the solver: up to four
// points sharing one normal. Points are produced while the shapes are still
// up to `margin` apart (speculative contacts), so a fast body meets a thin
// table before it has passed through it. Internal to the physics module.
#include "engine/physics/Geometry.h"

namespace PhysicsGeometry {

struct ManifoldPoint {
    Vector3 point;    // midway between the two surfaces
    float separation; // negative while overlapping
};

struct Manifold {
    Vector3 normal; // unit, from shape A towards shape B
    int count = 0;
    ManifoldPoint points[4];
};

bool Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out);

} // namespace PhysicsGeometry
