// libFuzzer target: any bytes as a shared level text, as a bit string and as data to
// encode. Crashes, hangs and sanitizer reports are findings, and so is any broken
// promise of the format, which aborts.
//
//   clang++ -std=c++20 -I. -fsanitize=fuzzer,address,undefined tests/fuzz/level_text_fuzz.cpp \
//       game/Build/{Utf8,DataTransformer,SceneDataWriter,SceneDataReader,LevelTextImport}.cpp \
//       engine/core/Log.cpp -o level_text_fuzz && ./level_text_fuzz -max_total_time=300
// or configure with -DDOTCAT_FUZZ=ON and a clang compiler.
#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/LevelTextImport.h"
#include "game/Build/SceneDataReader.h"
#include "game/Build/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
void Require(bool promise) {
    if (!promise) std::abort();
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool silenced = (Log::SetSink([](const LogLine&) {}), true);
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string decoded = DataTransformer::DecodeTextToData(input);
    Require(IsValidUtf8(decoded));
    Require(DataTransformer::DecodeTextToData(DataTransformer::EncodeDataToText(decoded)) == decoded);
    // Encoding takes raw bytes; decoding gives them back with damaged runs replaced.
    Require(DataTransformer::DecodeTextToData(DataTransformer::EncodeDataToText(input)) ==
            SanitizeUtf8(input));

    const auto level = LevelTextImport::ImportFromFile(input, PALETTE_CAPACITY);
    if (level && level->complete) {
        const std::size_t bits = Utf8ToUtf16(level->bits).size();
        Require(bits % OBJECT_RECORD_BITS == 0 && level->objects.size() == bits / OBJECT_RECORD_BITS);
    }

    std::vector<ObjectRecord> objects;
    LevelTextImport::ImportFromBinaryString(input, PALETTE_CAPACITY, objects);

    // The readers on their own, from every start position of a short prefix (short,
    // since each failed read throws and throwing is slow under the sanitizers).
    const std::u16string units = Utf8ToUtf16(input.substr(0, 12));
    for (int start = 0; start <= static_cast<int>(units.size()); ++start) {
        for (const int length : {0, 1, 4, 7, 8}) {
            int bitIndex = start;
            try {
                const int value = SceneDataReader::ReadIntFromBits(units, bitIndex, length);
                Require(value >= 0 && value < (1 << length) && bitIndex == start + length);
            } catch (const BitReadError&) {
            }
        }
    }
    return 0;
}
