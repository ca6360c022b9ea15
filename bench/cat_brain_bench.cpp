// One physics step of the cat's brain: the state machine's tick and the
// attention's frame work (interest, budget, focus), with 1, 10 and 100 interest
// objects in a room with a few walls. A frame of 0.02 s is exactly one step.
// "Step" spreads the visibility pass over its half second, as in play; "Pass"
// runs the pass (one sight ray per object in view) on every step, the worst case.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"

#include <benchmark/benchmark.h>

namespace {
constexpr float kStep = 0.02f;

class SilentLog {
public:
    SilentLog() : _previous(Log::SetSink([](const LogLine&) {})) {}
    ~SilentLog() { Log::SetSink(std::move(_previous)); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;

private:
    Log::Sink _previous;
};

void BuildRoom(int interestObjects, float checkInterval, bool withCat = true) {
    Random::InitState(3);
    ConstructionScope scope;
    for (int i = 0; i < 4; ++i) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({-3.0f + 2.0f * i, 0.5f, 4.0f + (i % 2)});
        wall->AddComponent<BoxCollider>()->SetSize({0.8f, 1.0f, 0.1f});
    }
    if (!withCat) {
        for (int i = 0; i < interestObjects; ++i) {
            GameObject* thing = GameObject::Create("toy");
            thing->transform()->SetPosition(
                {Random::Float(-4, 4), Random::Float(0, 1), Random::Float(-2, 8)});
            thing->AddComponent<SphereCollider>()->SetRadius(0.05f);
        }
        return;
    }
    GameObject* cat = GameObject::Create("cat");
    cat->layer = LayerMask::NameToLayer("Cat");
    GameObject* head = GameObject::Create("head", cat->transform());
    head->transform()->SetLocalPosition({0, 0.25f, 0});
    auto* attention = head->AddComponent<Cat::CatAttention>();
    attention->checkInterval = checkInterval;
    auto* controller = cat->AddComponent<Cat::CatController>();
    controller->catAttention = attention;
    controller->activityLevel = -1.0f;
    for (int i = 0; i < interestObjects; ++i) {
        GameObject* thing = GameObject::Create("toy");
        // Spread over the view, some behind the walls, some behind the cat.
        thing->transform()->SetPosition({Random::Float(-4, 4), Random::Float(0, 1), Random::Float(-2, 8)});
        thing->AddComponent<SphereCollider>()->SetRadius(0.05f);
        attention->interestedObjects.push_back(
            std::make_shared<Cat::InterestObject>(thing->transform(), 10, 10));
    }
}

void RunBrain(benchmark::State& state, float checkInterval, bool withCat = true) {
    SilentLog quiet;
    Engine engine;
    BuildRoom(static_cast<int>(state.range(0)), checkInterval, withCat);
    for (int i = 0; i < 50; ++i)
        engine.Frame(kStep);
    for (auto _ : state)
        engine.Frame(kStep);
    state.SetLabel(Str(state.range(0), " interest objects"));
    // Per object: a flat rate across 1, 10 and 100 objects means the pass grows linearly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same room without the cat: what the engine's frame costs by itself.
void BM_RoomStepWithoutCat(benchmark::State& state) {
    RunBrain(state, 0.5f, false);
}
void BM_CatBrainStep(benchmark::State& state) {
    RunBrain(state, 0.5f);
}
void BM_CatBrainStepWithPass(benchmark::State& state) {
    RunBrain(state, 0.0f);
}
} // namespace

BENCHMARK(BM_RoomStepWithoutCat)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_CatBrainStep)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_CatBrainStepWithPass)->Arg(1)->Arg(10)->Arg(100);
