/*
 * Imports a level in two stages. ImportFromFile splits the text at its first colon, decodes the
 * part after it into a bit string and passes that to ImportFromBinaryString, which reads records
 * until the string is used up. One bit position runs through all the field reads, so their order
 * and widths decide what each later field means. Read failures arrive as exceptions and leave as a
 * false result, with the records stored before them kept.
 */
#include "game/Build/LevelTextImport.h"

#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/SceneDataReader.h"
#include "game/Build/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

namespace {
const char* TrueFalse(bool value) {
    return value ? "true" : "false";
}

// The trace has nine lines per record; formatting them with printf rather than a
// stream per line keeps a thousand-object level's import within a frame. "%g" is
// what a stream writes for a float.
template <typename... Args> std::string Format(const char* format, Args... args) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, format, args...);
    // snprintf returns the length the full line would have had, or a negative number on failure. A
    // 200-character line therefore reports 200 and is cut to the 159 characters that fit before
    // the terminator.
    return std::string(line,
                       static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1)));
}

// Each field is logged as soon as it is read, so the trace of a cut record shows how
// far it got.
ObjectRecord ReadAndLogRecord(std::u16string_view bits, int& bitIndex) {
    ObjectRecord record;
    // The reads follow the order in which SceneDataWriter::AppendObjectRecord writes: 4 bits of
    // index, 3 x 16 of position, 8 of yaw, 8 of scale and 3 flags, 71 in all.
    record.index = SceneDataReader::ReadIntFromBits(bits, bitIndex, 4);
    Log::Info(Format("Object Index: %d", record.index));
    for (float& component : record.position)
        component = SceneDataReader::Read16BitFloatFromBits(bits, bitIndex);
    Log::Info(Format("Position: (%g, %g, %g)", static_cast<double>(record.position[0]),
                     static_cast<double>(record.position[1]), static_cast<double>(record.position[2])));
    record.yaw = SceneDataReader::Read8BitRotationFromBits(bits, bitIndex);
    Log::Info(Format("Rotation: %g", static_cast<double>(record.yaw)));
    record.scale = SceneDataReader::Read8BitScaleFromBits(bits, bitIndex);
    Log::Info(Format("Scale: %g", static_cast<double>(record.scale)));
    record.physics = SceneDataReader::ReadBoolFromBits(bits, bitIndex);
    Log::Info(Format("Has physics body: %s", TrueFalse(record.physics)));
    record.high = SceneDataReader::ReadBoolFromBits(bits, bitIndex);
    Log::Info(Format("Is Tag 'High': %s", TrueFalse(record.high)));
    record.interest = SceneDataReader::ReadBoolFromBits(bits, bitIndex);
    Log::Info(Format("Is Interested: %s", TrueFalse(record.interest)));
    return record;
}
} // namespace

std::optional<ImportedLevel> LevelTextImport::ImportFromFile(std::string_view fileContent, int templateCount,
                                                             const BuildObject& build) {
    try {
        auto data = SceneDataReader::ExtractEncodedData(fileContent);
        if (!data) return std::nullopt;

        ImportedLevel level;
        level.bits = DataTransformer::DecodeTextToData(*data);
        level.name = SceneDataReader::ExtractLevelName(fileContent).value_or("");
        Log::Info("fileContent:" + level.bits);
        // An empty string is refused here because the record loop would accept it as a complete
        // level without objects.
        if (level.bits.empty()) {
            Log::Error("Failed to decode data from text.");
            return std::nullopt;
        }
        Log::Info("Decoded level name: " + level.name);
        Log::Info("Decoded binary data: " + level.bits);
        // A false result still returns the level, since the builder may already have run for the
        // earlier records.
        level.complete =
            ImportFromBinaryString(level.bits, templateCount, level.objects, build, &level.skippedRecords);
        return level;
    } catch (const std::exception& failure) {
        Log::Error(Str("Error importing data from file ", fileContent, ": ", failure.what()));
        return std::nullopt;
    }
}

bool LevelTextImport::ImportFromBinaryString(std::string_view binaryData, int templateCount,
                                             std::vector<ObjectRecord>& objects, const BuildObject& build,
                                             int* skipped) {
    try {
        const std::u16string bits = Utf8ToUtf16(binaryData);
        // Bit positions are ints; a longer string could not be walked to its end.
        if (bits.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - OBJECT_RECORD_BITS)) {
            throw BitReadError(Str("a bit string of ", bits.size(), " bits is too long"));
        }
        const int length = static_cast<int>(bits.size());
        int bitIndex = 0;
        // The loop ends well only on a record boundary: 142 bits give two records, while with 150
        // the third finds its index and sign bit, then three bits where seven are needed, and
        // throws.
        for (int objectNumber = 1; bitIndex < length; ++objectNumber) {
            Log::Info(Format("--- Importing Object %d ---", objectNumber));
            const ObjectRecord record = ReadAndLogRecord(bits, bitIndex);
            // The whole record has been read by now, so skipping it leaves bitIndex at the start
            // of the next one.
            if (record.index < 0 || record.index >= templateCount) {
                Log::Warning(Str("Invalid object index ", record.index, " in the binary data."));
                if (skipped) ++*skipped;
                continue;
            }
            // The builder runs before the record is stored, so a record whose build throws is
            // missing from objects.
            if (build) build(objectNumber, record);
            objects.push_back(record);
            Log::Info(Format("Object %d imported successfully.", objectNumber));
        }
        Log::Info("Level data imported successfully from binary string.");
        return true;
    } catch (const std::exception& failure) {
        Log::Error(Str("Error while importing data: ", failure.what()));
        return false;
    }
}
