// Cost of the frame loop itself: an empty frame, and 1000 objects with an Update.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include <benchmark/benchmark.h>

namespace {
class Spinner : public Behaviour {
public:
    float angle = 0;
    // Scales by the frame time: with a deltaTime of 1/60 each call adds 90 / 60 = 1.5 to angle.
    void Update() override { angle += Time::deltaTime * 90.0f; }
};

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        GameObject::Create("spinner")->AddComponent<Spinner>();
    // One untimed frame first, so whatever new objects need on their first frame stays out of the
    // measurement.
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
    // Items are object updates: 500 iterations with 1000 spinners count as 500,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000);
} // namespace
