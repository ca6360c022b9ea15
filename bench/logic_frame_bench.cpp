// What one frame of game logic costs without a screen, frame by frame, side by
// side: the Sandbox with the cat walking round a point (its brain switched
// off, so no decision changes the work), the Sandbox as `dotcat sim` runs it
// (brain on, nobody at the controls), a level being played (the first level,
// entered from the start screen as a player does, laser on), and the level
// list with nobody touching it. Each
// reports the median and the 99th percentile of the frame times and the heap
// allocations per frame as counters; the benchmark's own time is the mean.
// The scenes are set up in LogicFrameSetups, shared with the WebAssembly run
// (bench/web, `./dotcat bench --web`).
#include "bench/AllocationCounter.h"
#include "bench/LogicFrameSetups.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {
using namespace LogicFrameSetups;

// Times every frame the loop runs and reports p50, p99 and allocations.
void MeasureFrames(benchmark::State& state, const std::function<void()>& frame) {
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(micros.size());
}

void Run(benchmark::State& state, std::function<void()> (*setup)(Engine&, std::string&)) {
    Quiet quiet;
    ScratchData data;
    Engine engine;
    std::string error;
    const std::function<void()> frame = setup(engine, error);
    if (!frame) {
        state.SkipWithError(error.c_str());
        return;
    }
    MeasureFrames(state, frame);
}

void BM_SandboxFrameCatWalking(benchmark::State& state) {
    Run(state, SandboxCatWalking);
}
BENCHMARK(BM_SandboxFrameCatWalking)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_SandboxFrameAsSimulated(benchmark::State& state) {
    Run(state, SandboxAsSimulated);
}
BENCHMARK(BM_SandboxFrameAsSimulated)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelPlayFrame(benchmark::State& state) {
    Run(state, LevelPlay);
}
BENCHMARK(BM_LevelPlayFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelListFrame(benchmark::State& state) {
    Run(state, LevelList);
}
BENCHMARK(BM_LevelListFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
} // namespace
