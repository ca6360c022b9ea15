/*
 * Turns simple shapes into the two lists a bake reads, walkable quads and obstacle boxes. A solid
 * box feeds both: it is stored as an obstacle first, and its upward face is then worked out from
 * the stored half extents.
 */
#include "engine/nav/NavMeshBuildSources.h"
#include "engine/math/Mathf.h"

void NavMeshBuildSources::AddWalkableRect(const Vector3& center, Vector2 size) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    NavWalkableQuad q;
    q.corners = {
        Vector3(center.x - hx, center.y, center.z - hz), Vector3(center.x + hx, center.y, center.z - hz),
        Vector3(center.x + hx, center.y, center.z + hz), Vector3(center.x - hx, center.y, center.z + hz)};
    walkables.push_back(q);
}

void NavMeshBuildSources::AddObstacle(const Vector3& center, const Quaternion& rotation,
                                      const Vector3& size) {
    obstacles.push_back(
        {center, rotation, Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f});
}

void NavMeshBuildSources::AddSolidBox(const Vector3& center, const Quaternion& rotation, const Vector3& size,
                                      float maxSlopeDegrees) {
    // Must come first: the half extents read back below are already halved and made positive, so a
    // negative size cannot flip the face.
    AddObstacle(center, rotation, size);
    const Vector3 half = obstacles.back().halfExtents;
    const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                             rotation * Vector3::forward()};
    // The face whose outward normal points most nearly up.
    int best = 0;
    float bestUp = -2.0f, sign = 1.0f;
    for (int i = 0; i < 3; ++i)
        for (float s : {1.0f, -1.0f})
            if (axes[i].y * s > bestUp) {
                bestUp = axes[i].y * s;
                best = i;
                sign = s;
            }
    // An unrotated box has bestUp = 1, above cos 45° = 0.707, and passes. A box whose best face is
    // too steep stays an obstacle only.
    if (bestUp < std::cos(maxSlopeDegrees * Mathf::Deg2Rad)) return;
    const Vector3 n = axes[best] * (sign * half[best]);
    const Vector3 u = axes[(best + 1) % 3] * half[(best + 1) % 3];
    const Vector3 v = axes[(best + 2) % 3] * half[(best + 2) % 3];
    const Vector3 c = center + n;
    NavWalkableQuad q;
    // The signs walk around the face, not across it, which keeps the corners in the order
    // NavWalkableQuad needs.
    q.corners = {c - u - v, c + u - v, c + u + v, c - u + v};
    walkables.push_back(q);
}
