/*
 * Decodes UTF-8 one step at a time and builds string repair and UTF-16 conversion on top of that.
 * Both loops advance by the length each step returns, which is at least 1 even on damage, so they
 * reach the end of the text. Damage comes out as the replacement character rather than as an
 * error.
 */
#include "game/Build/Utf8.h"

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
} // namespace

// The position must be below text.size(), because the first byte is read without a check.
Utf8Step DecodeUtf8At(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    char32_t codePoint = 0;
    // The second byte's range also rules out overlong forms, surrogates and values
    // above U+10FFFF, so no later range check is needed.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only spell values below 0x80, which take one byte, so they end in the last
    // branch together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {REPLACEMENT, 1, false};
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (position + i >= text.size()) return {REPLACEMENT, i, false};
        const auto byte = static_cast<unsigned char>(text[position + i]);
        const bool inRange = i == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
        // The byte that broke the sequence is not counted: E2 82 41 returns length 2, and the next
        // step reads 41 as "A".
        if (!inRange) return {REPLACEMENT, i, false};
        // Each continuation byte adds six bits: E2 82 AC goes through 0x2 and 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {codePoint, length, true};
}

// The size of the value alone picks one to four bytes, so the caller must pass a valid code point.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string SanitizeUtf8(std::string bytes) {
    std::size_t firstBad = 0;
    while (firstBad < bytes.size()) {
        const Utf8Step step = DecodeUtf8At(bytes, firstBad);
        if (!step.valid) break;
        firstBad += step.length;
    }
    // The scene-data bit string is plain ASCII, so the usual case returns untouched.
    if (firstBad == bytes.size()) return bytes;

    // The prefix has already been checked, so decoding resumes at the first damaged run.
    std::string clean = bytes.substr(0, firstBad);
    for (std::size_t i = firstBad; i < bytes.size();) {
        const Utf8Step step = DecodeUtf8At(bytes, i);
        if (step.valid) {
            clean.append(bytes, i, step.length);
        } else {
            AppendUtf8(clean, REPLACEMENT);
        }
        i += step.length;
    }
    return clean;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string units;
    // The byte count is an upper bound on the units: even a four-byte character makes only two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        if (step.codePoint < 0x10000) {
            units += static_cast<char16_t>(step.codePoint);
        } else {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give the pair D83D DE00.
            const char32_t offset = step.codePoint - 0x10000;
            units += static_cast<char16_t>(0xD800 + (offset >> 10));
            units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
        i += step.length;
    }
    return units;
}
