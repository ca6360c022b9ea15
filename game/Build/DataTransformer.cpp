/*
 * Regroups bytes into 5-bit values and back, using two lookup tables built once from ALPHABET.
 * Both directions shift input into pending, take full groups from its top and keep the remainder
 * for the next round, so the first bit in is the first bit out.
 */
#include "game/Build/DataTransformer.h"

#include "game/Build/Utf8.h"

#include <cstdint>

namespace {
// Zero cannot mark an empty entry, since it is the value of the first symbol.
constexpr std::int8_t NOT_A_SYMBOL = -1;

struct CodeMaps {
    // Indexed by UTF-16 code unit: the 5-bit value of a symbol, or NOT_A_SYMBOL.
    std::array<std::int8_t, 0x10000> textToBinaryMap;
    // Indexed by 5-bit value: the symbol's UTF-8 bytes.
    std::array<std::string, 32> binaryToTextMap;
};

CodeMaps BuildCodeMaps() {
    CodeMaps maps;
    maps.textToBinaryMap.fill(NOT_A_SYMBOL);
    for (std::size_t value = 0; value < DataTransformer::ALPHABET.size(); ++value) {
        // Symbols must be distinct: a repeated one would keep only its later value and leave the
        // earlier value without text.
        maps.textToBinaryMap[DataTransformer::ALPHABET[value]] = static_cast<std::int8_t>(value);
    }
    // The inverse is taken from the forward map so the two can never disagree.
    for (std::size_t unit = 0; unit < maps.textToBinaryMap.size(); ++unit) {
        const std::int8_t value = maps.textToBinaryMap[unit];
        if (value != NOT_A_SYMBOL)
            AppendUtf8(maps.binaryToTextMap[static_cast<std::size_t>(value)], static_cast<char32_t>(unit));
    }
    return maps;
}

const CodeMaps& Maps() {
    static const CodeMaps maps = BuildCodeMaps();
    return maps;
}
} // namespace

std::string DataTransformer::EncodeDataToText(std::string_view data) {
    const auto& symbols = Maps().binaryToTextMap;
    std::string text;
    // Most symbols of a bit string's text are three UTF-8 bytes long.
    text.reserve((data.size() * 8 / 5 + 1) * 3);

    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const char c : data) {
        pending = (pending << 8) | static_cast<unsigned char>(c);
        pendingBits += 8;
        while (pendingBits >= 5) {
            pendingBits -= 5;
            text += symbols[(pending >> pendingBits) & 0x1F];
        }
        // At most 4 bits remain here, so pending never holds more than 12 after the next byte.
        pending &= (1u << pendingBits) - 1;
    }
    // The last group is filled with zeros on the right: "1" is 0x31, bits 00110 001, and becomes
    // the values 6 and 4 (00100).
    if (pendingBits > 0) text += symbols[(pending << (5 - pendingBits)) & 0x1F];
    return text;
}

std::string DataTransformer::DecodeTextToData(std::string_view encodedText) {
    const auto& values = Maps().textToBinaryMap;
    std::string bytes;
    bytes.reserve(encodedText.size() * 5 / 8 + 1);

    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (std::size_t i = 0; i < encodedText.size();) {
        const Utf8Step step = DecodeUtf8At(encodedText, i);
        i += step.length;
        if (!step.valid || step.codePoint >= values.size()) continue;
        const std::int8_t value = values[step.codePoint];
        if (value == NOT_A_SYMBOL) continue;

        pending = (pending << 5) | static_cast<std::uint32_t>(value);
        pendingBits += 5;
        // One test is enough: at most 7 bits wait before a symbol adds 5, so 12 yield a single
        // byte. The values 6 and 4 give 0x31 again, with two filler bits left unused.
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes += static_cast<char>((pending >> pendingBits) & 0xFF);
            pending &= (1u << pendingBits) - 1;
        }
    }
    return SanitizeUtf8(std::move(bytes));
}
