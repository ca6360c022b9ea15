// Physics costs: ray casts against a scene of 1000 boxes (with and without the
// per-query transform sync), and one physics step of 50 resting, awake bodies.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {
// 1000 boxes of 0.2 to 1 m, turned at random, scattered through a 40 m cube.
void FillWithBoxes(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.2f, 1.0f), angle(0.0f, 360.0f);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition({pos(rng), pos(rng), pos(rng)});
        go->transform()->SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        go->AddComponent<BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
    }
}

// Shared body of both ray cast benchmarks. The fixed seed gives both the same boxes and rays, so
// their results differ only by the autoSync setting.
void RaycastBench(benchmark::State& state, bool autoSync) {
    Engine engine;
    std::mt19937 rng(7);
    FillWithBoxes(rng);
    Physics::SetAutoSyncTransforms(autoSync);
    // The boxes were placed through their transforms, so they are synced once by hand before
    // timing. With autoSync off no query does it, and the rays would be cast against outdated
    // positions.
    Physics::SyncTransforms();
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), dir(-1.0f, 1.0f);
    // Rays are drawn before the loop to keep random number generation out of the timing.
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i)
        rays.emplace_back(Vector3(pos(rng), pos(rng), pos(rng)), Vector3(dir(rng), dir(rng), dir(rng)));
    size_t i = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The mask wraps the index, so cast 1024 uses ray 0 again. It works because the ray count
        // is a power of two; change both together. A hit adds 1, a miss 0.
        hits += Physics::Raycast(rays[i++ & 1023], hit, 50.0f);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast1000Boxes(benchmark::State& state) {
    RaycastBench(state, true);
}
BENCHMARK(BM_Raycast1000Boxes);

void BM_Raycast1000BoxesNoAutoSync(benchmark::State& state) {
    RaycastBench(state, false);
}
BENCHMARK(BM_Raycast1000BoxesNoAutoSync);

// A 6 m room with 25 balls and 25 crates piled in it, settled, and kept from
// sleeping so that every step solves all their contacts.
void BM_PhysicsStep50Bodies(benchmark::State& state) {
    Engine engine;
    auto wall = [](const Vector3& p, const Vector3& s) {
        GameObject* go = GameObject::Create("wall");
        go->transform()->SetPosition(p);
        go->AddComponent<BoxCollider>()->SetSize(s);
    };
    // The floor is 0.1 thick and centred at -0.05, which puts its top at y = 0. The walls' inner
    // faces lie at 2.95, beyond the 2.5 limit of the body positions.
    wall({0, -0.05f, 0}, {6, 0.1f, 6});
    wall({3, 1, 0}, {0.1f, 2, 6});
    wall({-3, 1, 0}, {0.1f, 2, 6});
    wall({0, 1, 3}, {6, 2, 0.1f});
    wall({0, 1, -3}, {6, 2, 0.1f});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-2.5f, 2.5f);
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("body");
        // Integer division stacks the bodies in five layers of ten, 0.5 apart: body 37 is in layer
        // 3 and starts at 0.3 + 1.5 = 1.8.
        go->transform()->SetPosition({pos(rng), 0.3f + 0.5f * static_cast<float>(i / 10), pos(rng)});
        if (i % 2)
            go->AddComponent<SphereCollider>()->SetRadius(0.15f);
        else
            go->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        go->AddComponent<Rigidbody>()->sleepThreshold = 0.0f;
    }
    // Untimed frames let the pile fall and settle. Each advances by fixedDeltaTime, as the
    // measured ones do, to pair a frame with a physics step.
    for (int i = 0; i < 200; ++i)
        engine.Frame(Time::fixedDeltaTime);
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    for (auto _ : state)
        engine.Frame(Time::fixedDeltaTime);
    state.SetItemsProcessed(state.iterations());
    // Both counters are read after the loop, so they describe the last step, not an average.
    state.counters["awake"] = world.awakeBodyCount();
    state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_PhysicsStep50Bodies);
} // namespace
