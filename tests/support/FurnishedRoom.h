#pragma once
// A 6 m x 6 m room with a dozen pieces of furniture, some turned: the navigation
// tests check paths through it and the benchmarks time queries in it.
#include "engine/nav/NavMeshBuilder.h"

inline NavMeshBuildSources FurnishedRoom() {
    NavMeshBuildSources sources;
    sources.AddWalkableRect({0, 0, 0}, {6, 6});
    struct Piece {
        Vector3 center, size;
        float yaw;
    };
    const Piece furniture[] = {
        {{-2.2f, 0.4f, 2.2f}, {1.2f, 0.8f, 1.0f}, 0},   {{0.0f, 0.45f, 2.5f}, {2.0f, 0.9f, 0.8f}, 0},
        {{2.3f, 1.0f, 2.0f}, {0.6f, 2.0f, 1.6f}, 0},    {{-1.0f, 0.25f, 0.5f}, {0.5f, 0.5f, 0.5f}, 30},
        {{1.0f, 0.375f, 0.3f}, {1.2f, 0.75f, 0.6f}, 0}, {{0.3f, 0.2f, -0.8f}, {0.4f, 0.4f, 0.4f}, 45},
        {{-2.4f, 0.5f, -1.0f}, {0.8f, 1.0f, 1.8f}, 0},  {{2.0f, 0.3f, -1.5f}, {0.9f, 0.6f, 0.9f}, 15},
        {{-0.8f, 0.6f, -2.3f}, {1.6f, 1.2f, 0.6f}, 0},  {{1.2f, 0.25f, -2.6f}, {0.5f, 0.5f, 0.5f}, 0},
        {{-1.6f, 0.2f, -0.2f}, {0.3f, 0.4f, 0.3f}, 10}, {{2.5f, 0.35f, 0.4f}, {0.6f, 0.7f, 0.6f}, 60},
    };
    for (const Piece& p : furniture)
        sources.AddSolidBox(p.center, Quaternion::Euler(0, p.yaw, 0), p.size);
    return sources;
}
