/*
 * Packs object records into a string of '0' and '1' characters and wraps its encoded form in the
 * shared level text. ExportSceneData calls WriteSceneData, which appends one record after another
 * through AppendObjectRecord; the public Convert functions use the same helpers, so they give the
 * bits a record would hold. Numbers that do not fit a field are limited or wrapped, except the
 * palette index, whose record is dropped. Field order and widths must match the reads in
 * LevelTextImport.
 */
#include "game/Build/SceneDataWriter.h"

#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"

#include <cmath>

namespace {
constexpr std::string_view FULL_WIDTH_COLON = "\xEF\xBC\x9A"; // U+FF1A

void AppendBits(std::string& out, unsigned value, int width) {
    for (int bit = width - 1; bit >= 0; --bit)
        out += ((value >> bit) & 1u) != 0 ? '1' : '0';
}

void Append16BitFixed(std::string& out, float value) {
    if (std::isnan(value)) value = 0.0f;
    out += value < 0.0f ? '1' : '0';
    const float magnitude = std::fabs(value);
    const float whole = std::floor(magnitude);
    // The fraction is that of the unlimited magnitude. Both the subtraction and the
    // scaling by 256 are exact in single precision, so the cast yields the first eight
    // binary digits of the fraction, i.e. it truncates.
    const float fraction = std::isinf(magnitude) ? 0.0f : magnitude - whole;
    // Limited before the cast, as converting a float beyond the unsigned range is undefined. 2.5
    // gives 0000010 here and 0.5 * 256 = 128, or 10000000, below.
    AppendBits(out, whole > 127.0f ? 127u : static_cast<unsigned>(whole), 7);
    AppendBits(out, static_cast<unsigned>(fraction * 256.0f), 8);
}

void AppendScaleByte(std::string& out, float scale) {
    // The negated test also catches NaN, for which the comparison is false.
    if (!(scale > 0.0f)) {
        AppendBits(out, 0u, 8);
        return;
    }
    if (scale >= 16.0f) {
        AppendBits(out, 0xFFu, 8);
        return;
    }
    const float whole = std::floor(scale);
    AppendBits(out, static_cast<unsigned>(whole), 4);
    // A scale of 1.3 has 0.3 * 16 = 4.8, cut to 4, so it writes 0001 0100 and reads back as 1.25.
    AppendBits(out, static_cast<unsigned>((scale - whole) * 16.0f), 4);
}

// Needs a value of zero or more, since the result is unsigned. 62.5 gives 62 and 63.5 gives 64.
unsigned RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float above = value - lower;
    auto rounded = static_cast<unsigned>(lower);
    if (above > 0.5f || (above == 0.5f && rounded % 2 != 0)) ++rounded;
    return rounded;
}

void AppendRotationByte(std::string& out, float yaw) {
    if (!std::isfinite(yaw)) yaw = 0.0f;
    if (yaw < 0.0f || yaw >= 360.0f) {
        // fmod keeps the sign: 450 becomes 90, and -90 stays -90 until 360 is added to make 270.
        // Exactly 360 becomes 0 and is written as byte 0.
        yaw = std::fmod(yaw, 360.0f);
        // A tiny negative angle wraps to 360 itself, which the byte holds as 255.
        if (yaw < 0.0f) yaw += 360.0f;
    }
    // Multiplied first, in single precision, as every other copy of the game does.
    const float product = yaw * 255.0f;
    // 90 degrees gives 22950 / 360 = 63.75 steps, rounded to 64.
    const float steps = product / 360.0f;
    const unsigned rounded = RoundHalfToEven(steps);
    AppendBits(out, rounded > 255u ? 255u : rounded, 8);
}
} // namespace

std::string SceneDataWriter::ExportSceneData(std::string_view levelName,
                                             const std::vector<ObjectRecord>& records) {
    std::string text;
    for (const char c : levelName) {
        if (c == ':') {
            text += FULL_WIDTH_COLON;
        } else {
            text += c;
        }
    }
    const std::string bits = WriteSceneData(records);
    const std::string encoded = DataTransformer::EncodeDataToText(bits);
    Log::Info(bits);
    Log::Info(encoded);
    Log::Info(DataTransformer::DecodeTextToData(encoded));
    text += ':';
    text += encoded;
    return text;
}

std::string SceneDataWriter::WriteSceneData(const std::vector<ObjectRecord>& records) {
    std::string bits;
    bits.reserve(records.size() * OBJECT_RECORD_BITS);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!AppendObjectRecord(bits, records[i])) {
            Log::Error(Str("Object ", i + 1, " has palette index ", records[i].index,
                           ", which the level text cannot hold; it is left out."));
        }
    }
    return bits;
}

bool SceneDataWriter::AppendObjectRecord(std::string& binaryString, const ObjectRecord& record) {
    // Tested before the first append, so a refused record leaves no partial bits behind.
    if (record.index < 0 || record.index >= PALETTE_CAPACITY) return false;
    AppendBits(binaryString, static_cast<unsigned>(record.index), 4);
    AppendVector3As16BitBinary(binaryString, record.position);
    AppendRotationByte(binaryString, record.yaw);
    AppendScaleByte(binaryString, record.scale);
    binaryString += record.physics ? '1' : '0';
    binaryString += record.high ? '1' : '0';
    binaryString += record.interest ? '1' : '0';
    return true;
}

void SceneDataWriter::AppendVector3As16BitBinary(std::string& binaryString,
                                                 const std::array<float, 3>& vector) {
    for (const float component : vector)
        Append16BitFixed(binaryString, component);
}

std::string SceneDataWriter::Convert16BitFloatBinary(float value) {
    std::string bits;
    Append16BitFixed(bits, value);
    return bits;
}

std::string SceneDataWriter::Convert8BitScaleBinary(float scale) {
    std::string bits;
    AppendScaleByte(bits, scale);
    return bits;
}

std::string SceneDataWriter::Convert8BitRotationBinary(float yaw) {
    std::string bits;
    AppendRotationByte(bits, yaw);
    return bits;
}
