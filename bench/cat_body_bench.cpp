// One frame of the cat's body: the driver's seven probe rays, turning, gravity
// through the character mover, the animation controller posing the rig and
// carrying the cat by root motion, and the leg and head constraints. The cat
// (from its template, brain switched off) is steered round a point on a floor
// with a platform, at speed class 0 (standing), 2 (walk) and 4 (run); the same
// room without the cat gives the engine's own share. "WithBrain" is the whole
// cat as a scene has it: brain, attention and body.
#include "content/cat/CatTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class SilentLog {
public:
    SilentLog() : _previous(Log::SetSink([](const LogLine&) {})) {}
    ~SilentLog() { Log::SetSink(std::move(_previous)); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;

private:
    Log::Sink _previous;
};

void Box(const char* name, const char* tag, const Vector3& centre, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale(size);
    go->AddComponent<BoxCollider>();
}

Cat::CatAnimation* BuildRoom(bool withCat, bool withBrain) {
    Random::InitState(5);
    ConstructionScope scope;
    Box("Floor", "block", {0, -0.05f, 0}, {8, 0.1f, 8});
    Box("Shelf", "High", {2.5f, 0.4f, 2.5f}, {1, 0.8f, 1});
    for (int i = 0; i < 4; ++i)
        Box("Wall", "Untagged", {-3.0f + 2.0f * static_cast<float>(i), 0.5f, 3.5f}, {0.8f, 1.0f, 0.1f});
    if (!withCat) return nullptr;
    GameObject* cat = PlaceCat({0, 0, 0}, 0.0f, nullptr);
    if (!withBrain) cat->GetComponent<Cat::CatController>()->SetEnabled(false);
    return cat->GetComponent<Cat::CatAnimation>();
}

void RunBody(benchmark::State& state, bool withCat, bool withBrain = false) {
    SilentLog quiet;
    Engine engine;
    Cat::CatAnimation* body = BuildRoom(withCat, withBrain);
    const float speedClass = static_cast<float>(state.range(0));
    float angle = 0.0f;
    auto frame = [&] {
        // A target circling 1.5 m out keeps the cat turning and walking.
        angle += 0.4f * kFrame;
        if (body && !withBrain)
            body->SetStandState({1.5f * std::sin(angle), 0, 1.5f * std::cos(angle)}, speedClass);
        engine.Frame(kFrame);
    };
    for (int i = 0; i < 120; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.SetLabel(withCat ? Str("speed class ", state.range(0)) : std::string("no cat"));
}

void BM_RoomFrameWithoutCat(benchmark::State& state) {
    RunBody(state, false);
}
BENCHMARK(BM_RoomFrameWithoutCat)->Arg(0);

void BM_CatBodyFrame(benchmark::State& state) {
    RunBody(state, true);
}
BENCHMARK(BM_CatBodyFrame)->Arg(0)->Arg(2)->Arg(4);

void BM_WholeCatFrameWithBrain(benchmark::State& state) {
    RunBody(state, true, true);
}
BENCHMARK(BM_WholeCatFrameWithBrain)->Arg(0);
} // namespace
