// The logic-frame benchmarks as WebAssembly, run under node by
// `./dotcat bench --web`: what a frame costs in a browser's engine. Google
// Benchmark is not at hand for emscripten, so this times the frames itself;
// the scenes come from the same setups as the native benchmark
// (bench/logic_frame_bench.cpp). Prints one line per benchmark: p50, p99 and
// mean frame time in microseconds and heap allocations per frame.
#include "bench/AllocationCounter.h"
#include "bench/LogicFrameSetups.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {
using namespace LogicFrameSetups;

struct Benchmark {
    const char* name;
    std::function<void()> (*setup)(Engine&, std::string&);
};

bool Run(const Benchmark& bench) {
    Quiet quiet;
    ScratchData data;
    Engine engine;
    std::string error;
    const std::function<void()> frame = bench.setup(engine, error);
    if (!frame) {
        std::fprintf(stderr, "%s: %s\n", bench.name, error.c_str());
        return false;
    }
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const double allocations = static_cast<double>(AllocationCounter::Count() - allocationsBefore);
    const double mean =
        std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    std::sort(micros.begin(), micros.end());
    std::printf("%-28s %6d frames  p50 %8.1f us  p99 %8.1f us  mean %8.1f us  %7.1f allocs/frame\n",
                bench.name, kMeasuredFrames, Percentile(micros, 0.50), Percentile(micros, 0.99), mean,
                allocations / static_cast<double>(micros.size()));
    std::fflush(stdout);
    return true;
}
} // namespace

int main() {
    const Benchmark all[] = {
        {"SandboxFrameCatWalking", SandboxCatWalking},
        {"SandboxFrameAsSimulated", SandboxAsSimulated},
        {"LevelPlayFrame", LevelPlay},
        {"LevelListFrame", LevelList},
    };
    std::printf("logic frames as WebAssembly (wasm under node)\n");
    bool ok = true;
    for (const Benchmark& bench : all)
        ok = Run(bench) && ok;
    return ok ? 0 : 1;
}
