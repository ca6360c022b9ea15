/*
 * Walks UTF-8 text one code point at a time and writes code points back as bytes. Decode and
 * Length both advance by the length DecodeAt reports, so they agree on how many characters a
 * damaged string holds. Encode hands each code point to Append, and Sanitize is a trip through
 * Decode and then Encode. Prefix does not decode: it looks only at the bytes around the cut.
 */
#include "engine/io/Utf8.h"

namespace Utf8 {
char32_t DecodeAt(std::string_view text, std::size_t position, std::size_t& length) {
    length = 0;
    if (position >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    length = 1;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms of values below 0x80, so they fall through to the
    // replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // A damaged sequence gives up at the first byte that cannot continue it, so
    // the character after the damage is still read.
    for (int i = 1; i <= extra; ++i) {
        if (position + i >= text.size()) return kReplacement;
        unsigned char c = byte(position + i);
        if ((c & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (c & 0x3F);
        // Grows only after a continuation byte is accepted: E4 B8 41 reports 2, and the next call
        // reads 41.
        length = static_cast<std::size_t>(i) + 1;
    }
    // Overlong forms and surrogates are refused here: E0 80 80 gives 0, below 0x800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        out.push_back(DecodeAt(text, i, length));
        i += length;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars)
        Append(out, c);
    return out;
}

std::string Sanitize(std::string_view text) {
    return Encode(Decode(text));
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0, i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        DecodeAt(text, i, length);
        i += length;
        ++count;
    }
    return count;
}
std::string Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // text[cut] is the first byte dropped; a continuation byte there means the cut splits a
    // character. One ASCII letter, then a three-byte character, with maxBytes 2 backs up to 1. The
    // dots come on top of maxBytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

} // namespace Utf8
