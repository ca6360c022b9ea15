// Shared level text of a 1000-object level: writing and encoding it, and decoding and
// reading it back. Items are objects, bytes are those of the cat-speech text.
#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/LevelTextImport.h"
#include "game/Build/SceneDataWriter.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
constexpr int OBJECTS = 1000;

std::vector<ObjectRecord> BigLevel() {
    std::mt19937 random(1000);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    std::vector<ObjectRecord> records(OBJECTS);
    for (ObjectRecord& record : records) {
        record.index = static_cast<int>(random() % PALETTE_CAPACITY);
        record.position = {coordinate(random), coordinate(random), coordinate(random)};
        record.yaw = static_cast<float>(random() % 360);
        record.scale = 1.0f + static_cast<float>(random() % 64) / 16.0f;
        record.physics = random() % 2 == 0;
        record.interest = random() % 4 == 0;
    }
    return records;
}

// The export and the import trace every step; the cost of a log back end is not theirs.
class SilentLog {
public:
    SilentLog() : _previous(Log::SetSink([](const LogLine&) {})) {}
    ~SilentLog() { Log::SetSink(std::move(_previous)); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;

private:
    Log::Sink _previous;
};

void Count(benchmark::State& state, std::size_t textBytes) {
    state.SetItemsProcessed(state.iterations() * OBJECTS);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(textBytes));
}

void BM_EncodeLevel(benchmark::State& state) {
    const std::vector<ObjectRecord> records = BigLevel();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = DataTransformer::EncodeDataToText(SceneDataWriter::WriteSceneData(records));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    Count(state, bytes);
}
BENCHMARK(BM_EncodeLevel);

// As the builder does it: with the three diagnostic lines, one of which decodes again.
void BM_ExportLevel(benchmark::State& state) {
    const SilentLog silence;
    const std::vector<ObjectRecord> records = BigLevel();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SceneDataWriter::ExportSceneData("Big", records);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    Count(state, bytes);
}
BENCHMARK(BM_ExportLevel);

void BM_DecodeLevel(benchmark::State& state) {
    const std::string text = DataTransformer::EncodeDataToText(SceneDataWriter::WriteSceneData(BigLevel()));
    for (auto _ : state) {
        const std::string bits = DataTransformer::DecodeTextToData(text);
        benchmark::DoNotOptimize(bits.data());
    }
    Count(state, text.size());
}
BENCHMARK(BM_DecodeLevel);

// Decoding plus reading every record, with the importer's per-field trace.
void BM_ImportLevel(benchmark::State& state) {
    const SilentLog silence;
    const std::string text = SceneDataWriter::ExportSceneData("Big", BigLevel());
    for (auto _ : state) {
        const auto level = LevelTextImport::ImportFromFile(text, PALETTE_CAPACITY);
        if (!level || level->objects.size() != OBJECTS) state.SkipWithError("the level did not read back");
        benchmark::DoNotOptimize(level);
    }
    Count(state, text.size());
}
BENCHMARK(BM_ImportLevel);
} // namespace
