// What one frame of game logic costs without a screen, frame by frame, side by
// side: the Sandbox with the cat walking round a point (its brain switched
// off, so no decision changes the work), the Sandbox as `dotcat sim` runs it
// (brain on, nobody at the controls), and a level being played (the first
// level, entered from the start screen as a player does, laser on). Each
// reports the median and the 99th percentile of the frame times and the heap
// allocations per frame as counters; the benchmark's own time is the mean.
#include "app/ScriptRunner.h"
#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Storage.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 3000;

class SilentLog {
public:
    SilentLog() : _previous(Log::SetSink([](const LogLine&) {})) {}
    ~SilentLog() { Log::SetSink(std::move(_previous)); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;

private:
    Log::Sink _previous;
};

// A fresh private data folder for the run, so no save of a player interferes.
class ScratchDataDir {
public:
    ScratchDataDir() {
        char pattern[] = "/tmp/dotcat-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        _dir = made ? made : "/tmp/dotcat-bench";
        Storage::SetDataDir(_dir);
    }
    ~ScratchDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

private:
    std::string _dir;
};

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
    auto percentile = [&](double p) {
        size_t i = static_cast<size_t>(std::floor(p * static_cast<double>(micros.size() - 1)));
        return micros[i];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(micros.size());
}

void BM_SandboxFrameCatWalking(benchmark::State& state) {
    SilentLog quiet;
    ScratchDataDir data;
    RegisterContent();
    Engine engine;
    Random::InitState(1);
    engine.LoadSceneNow("Sandbox");
    GameObject* cat = GameObject::Find("cat");
    Cat::CatAnimation* body = cat ? cat->GetComponent<Cat::CatAnimation>() : nullptr;
    if (!body) {
        state.SkipWithError("the Sandbox has no cat");
        return;
    }
    if (auto* brain = cat->GetComponent<Cat::CatController>()) brain->SetEnabled(false);
    const Vector3 centre = cat->transform()->position();
    float angle = 0.0f;
    auto frame = [&] {
        // A target circling 1.2 m out keeps the cat turning and walking.
        angle += 0.4f * kFrame;
        body->SetStandState(centre + Vector3(1.2f * std::sin(angle), 0, 1.2f * std::cos(angle)), 2);
        engine.Frame(kFrame);
    };
    for (int i = 0; i < 180; ++i)
        frame();
    MeasureFrames(state, frame);
}
BENCHMARK(BM_SandboxFrameCatWalking)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_SandboxFrameAsSimulated(benchmark::State& state) {
    SilentLog quiet;
    ScratchDataDir data;
    RegisterContent();
    Engine engine;
    Random::InitState(0);
    engine.LoadSceneNow("Sandbox");
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    MeasureFrames(state, [&] { engine.Frame(kFrame); });
}
BENCHMARK(BM_SandboxFrameAsSimulated)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelPlayFrame(benchmark::State& state) {
    SilentLog quiet;
    ScratchDataDir data;
    RegisterContent();
    ScriptSteps::RegisterAll();
    Engine engine;
    Random::InitState(0);
    ScriptRunner enter;
    std::string error;
    const Json steps = Json::parse(R"({"steps": [
        {"wait": 0.5}, {"press": "FirstStart"}, {"until": "scene:NeedCat", "timeout": 5},
        {"wait": 3.0}, {"press": "guideUI/backBtn"}, {"laser": true}, {"wait": 1.0}]})");
    if (!enter.Load(steps, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.LoadSceneNow("Start");
    while (!enter.finished()) {
        enter.BeforeFrame(kFrame);
        engine.Frame(kFrame);
    }
    if (enter.failed()) {
        state.SkipWithError(enter.failure().c_str());
        return;
    }
    MeasureFrames(state, [&] { engine.Frame(kFrame); });
}
BENCHMARK(BM_LevelPlayFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
} // namespace
