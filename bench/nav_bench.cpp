// Navigation in a furnished 6 m x 6 m room: a path query from one side to the
// other around the furniture, a nearest-point query, and the bake itself; and
// the bake of the Sandbox room, which the cat's first path request pays for.
#include "bench/LogicFrameSetups.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/support/FurnishedRoom.h"
#include <benchmark/benchmark.h>

namespace {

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

void BM_NavBakeSandbox(benchmark::State& state) {
    LogicFrameSetups::Quiet quiet;
    LogicFrameSetups::ScratchData data;
    RegisterContent();
    Engine engine;
    if (!engine.LoadSceneNow("Sandbox")) {
        state.SkipWithError("the Sandbox did not load");
        return;
    }
    engine.Frame(1.0f / 60.0f);
    const NavMeshBuildSettings settings = NavMesh::Instance().settings;
    const NavMeshBuildSources sources = NavMeshBuilder::CollectFromScene(settings);
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::Build(sources, settings);
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_NavBakeSandbox)->Unit(benchmark::kMillisecond);
} // namespace
