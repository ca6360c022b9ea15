// The play scene's import of a 1000-object level: decoding the text and building
// every copy of its palette template into the scene (interest objects, camera
// poses and physics bodies included). The scene itself is made outside the timing.
#include "content/build/BuildPalette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Build/LevelImporter.h"
#include "game/Build/SceneDataWriter.h"
#include "game/Cat/CatAttention.h"
#include "game/PlayerManage/CameraManage.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
constexpr int OBJECTS = 1000;

std::string BigLevelText() {
    const int templates = static_cast<int>(BuildPalette::Entries().size());
    std::mt19937 random(1000);
    std::uniform_real_distribution<float> coordinate(-2.9f, 2.9f);
    std::vector<ObjectRecord> records(OBJECTS);
    for (ObjectRecord& record : records) {
        record.index = static_cast<int>(random() % static_cast<unsigned>(templates));
        record.position = {coordinate(random), 0.0f, coordinate(random)};
        record.yaw = static_cast<float>(random() % 360);
        record.scale = 1.0f + static_cast<float>(random() % 16) / 16.0f;
        record.physics = random() % 4 == 0;
        record.high = random() % 8 == 0;
        record.interest = random() % 4 == 0;
    }
    const Log::Sink quiet = Log::SetSink([](const LogLine&) {});
    std::string text = SceneDataWriter::ExportSceneData("Big", records);
    Log::SetSink(quiet);
    return text;
}

void BM_ImportLevelIntoScene(benchmark::State& state) {
    const std::string text = BigLevelText();
    const std::vector<Prefab> templates = BuildPalette::Templates();
    // The import's trace (nine lines per object) is not what is measured here.
    const Log::Sink previous = Log::SetSink([](const LogLine&) {});
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto engine = std::make_unique<Engine>();
            GameObject::Create("CameraManage")->AddComponent<player::CameraManage>();
            auto* attention = GameObject::Create("head")->AddComponent<Cat::CatAttention>();
            auto* importer = GameObject::Create("LevelImporter")->AddComponent<LevelImporter>();
            importer->cat = attention;
            importer->objectTemplates = templates;
            state.ResumeTiming();
            importer->ImportFromFile(text);
            state.PauseTiming();
            if (importer->GetImportedObjects().size() != OBJECTS)
                state.SkipWithError("not every object was built");
        }
        state.ResumeTiming();
    }
    Log::SetSink(previous);
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_ImportLevelIntoScene)->Unit(benchmark::kMillisecond);
} // namespace
