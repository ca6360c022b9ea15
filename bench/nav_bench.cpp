// Navigation in a furnished 6 m x 6 m room: a path query from one side to the
// other around the furniture, a nearest-point query, and the bake itself.
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include <benchmark/benchmark.h>

namespace {
NavMeshBuildSources FurnishedRoom() {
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

void BM_NavPathAcrossFurnishedRoom(benchmark::State& state) {
    auto mesh = NavMeshBuilder::Build(FurnishedRoom(), {});
    NavMeshPath path;
    size_t corners = 0;
    for (auto _ : state) {
        mesh->CalculatePath({-2.7f, 0, 0.9f}, {2.7f, 0, -2.7f}, NavMesh::AllAreas, path);
        corners = path.corners().size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners);
    state.counters["polygons"] = mesh->polygonCount();
}
BENCHMARK(BM_NavPathAcrossFurnishedRoom);

void BM_NavPathToATableTop(benchmark::State& state) {
    // Unreachable destination: the search exhausts the floor island.
    auto mesh = NavMeshBuilder::Build(FurnishedRoom(), {});
    NavMeshPath path;
    for (auto _ : state) {
        mesh->CalculatePath({-2.7f, 0, -2.7f}, {1.0f, 0.75f, 0.3f}, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_NavPathToATableTop);

void BM_NavSamplePosition(benchmark::State& state) {
    auto mesh = NavMeshBuilder::Build(FurnishedRoom(), {});
    NavMeshHit hit;
    for (auto _ : state) {
        mesh->SamplePosition({1.0f, 0.0f, 0.3f}, hit, 1.0f, NavMesh::AllAreas);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_NavSamplePosition);

void BM_NavBakeFurnishedRoom(benchmark::State& state) {
    const NavMeshBuildSources sources = FurnishedRoom();
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::Build(sources, {});
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_NavBakeFurnishedRoom)->Unit(benchmark::kMillisecond);
} // namespace
