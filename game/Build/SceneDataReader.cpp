/*
 * Splits the level text at its first colon and turns bit fields back into values. ReadIntFromBits
 * and ReadBoolFromBits do the actual reading and move the caller's bitIndex; the float, rotation
 * and scale readers build on them. When a later part of a combined field throws, bitIndex has
 * already moved past the earlier parts, so it no longer marks the start of that field.
 */
#include "game/Build/SceneDataReader.h"

#include "engine/core/Log.h"

#include <cstddef>

namespace {
// The first ':' always ends the name, as no cat-speech symbol is a colon.
std::optional<std::size_t> FindSeparator(std::string_view fileContent) {
    const std::size_t separator = fileContent.find(':');
    if (separator == std::string_view::npos) {
        Log::Error("Invalid file format: Missing ':' separator.");
        return std::nullopt;
    }
    return separator;
}

std::size_t Remaining(std::u16string_view data, int bitIndex) {
    // Checked before the subtraction, which is unsigned and would wrap to a huge count. A position
    // equal to the size is valid and leaves 0 bits.
    if (bitIndex < 0 || static_cast<std::size_t>(bitIndex) > data.size()) {
        throw BitReadError(
            Str("bit position ", bitIndex, " lies outside a string of ", data.size(), " bits"));
    }
    return data.size() - static_cast<std::size_t>(bitIndex);
}
} // namespace

std::optional<std::string> SceneDataReader::ExtractLevelName(std::string_view fileContent) {
    const auto separator = FindSeparator(fileContent);
    if (!separator) return std::nullopt;
    return std::string(fileContent.substr(0, *separator));
}

std::optional<std::string> SceneDataReader::ExtractEncodedData(std::string_view fileContent) {
    const auto separator = FindSeparator(fileContent);
    if (!separator) return std::nullopt;
    // With the colon as last character the start equals the text's size, which substr accepts and
    // answers with an empty view.
    return std::string(fileContent.substr(*separator + 1));
}

int SceneDataReader::ReadIntFromBits(std::u16string_view data, int& bitIndex, int bitLength) {
    // Wider fields would overflow the int; the format has none above 8 bits.
    if (bitLength < 0 || bitLength > 30)
        throw BitReadError(Str("cannot read a field of ", bitLength, " bits"));
    const std::size_t remaining = Remaining(data, bitIndex);
    if (remaining < static_cast<std::size_t>(bitLength)) {
        throw BitReadError(Str("the bit string ends inside a field of ", bitLength, " bits at bit ", bitIndex,
                               " (", remaining, " left)"));
    }
    int value = 0;
    for (int i = 0; i < bitLength; ++i) {
        const char16_t bit = data[static_cast<std::size_t>(bitIndex) + static_cast<std::size_t>(i)];
        if (bit != u'0' && bit != u'1') {
            throw BitReadError(Str("character U+", std::hex, std::uppercase, static_cast<unsigned>(bit),
                                   std::dec, " at bit ", bitIndex + i, " is not a binary digit"));
        }
        // The most significant bit comes first: "0101" takes value through 0, 1, 2 and 5.
        value = (value << 1) | (bit == u'1' ? 1 : 0);
    }
    // Moved after the whole field was read, so a throw above leaves the caller's position at the
    // field's start.
    bitIndex += bitLength;
    return value;
}

bool SceneDataReader::ReadBoolFromBits(std::u16string_view data, int& bitIndex) {
    if (Remaining(data, bitIndex) == 0) throw BitReadError(Str("the bit string ends at bit ", bitIndex));
    const bool value = data[static_cast<std::size_t>(bitIndex)] == u'1';
    ++bitIndex;
    return value;
}

float SceneDataReader::Read16BitFloatFromBits(std::u16string_view data, int& bitIndex) {
    const bool negative = ReadBoolFromBits(data, bitIndex);
    const int integer = ReadIntFromBits(data, bitIndex, 7);
    const int fraction = ReadIntFromBits(data, bitIndex, 8);
    // The fraction counts 256ths: sign 1, integer 0000010 and fraction 10000000 give -(2 +
    // 128/256) = -2.5.
    const float magnitude = static_cast<float>(fraction) * 0.00390625f + static_cast<float>(integer);
    // The writer puts a '1' before a magnitude truncated to 0; it reads as plain zero.
    return negative && magnitude != 0.0f ? -magnitude : magnitude;
}

float SceneDataReader::Read8BitRotationFromBits(std::u16string_view data, int& bitIndex) {
    const float product = static_cast<float>(ReadIntFromBits(data, bitIndex, 8)) * 360.0f;
    // Dividing by 255 rather than 256 lets the top byte reach a full 360; byte 64 gives 23040 /
    // 255, about 90.35 degrees.
    return product / 255.0f;
}

float SceneDataReader::Read8BitScaleFromBits(std::u16string_view data, int& bitIndex) {
    const int integer = ReadIntFromBits(data, bitIndex, 4);
    const int fraction = ReadIntFromBits(data, bitIndex, 4);
    // The fraction counts 16ths, so 0001 1000 reads as 1 + 8/16 = 1.5.
    return static_cast<float>(fraction) * 0.0625f + static_cast<float>(integer);
}
