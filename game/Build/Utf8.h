#pragma once
// UTF-8 stepping for the level text: the cat-speech alphabet is defined in UTF-16 code
// units, while every string in the game is UTF-8.
//
//   Utf8Step step = DecodeUtf8At(text, i);   // one character or one damaged run at i
//   std::string clean = SanitizeUtf8(bytes);  // damaged runs become U+FFFD
#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Step {
    char32_t codePoint; // U+FFFD when !valid
    std::size_t length; // bytes taken, at least 1 while text remains
    bool valid;
};

// A damaged run is a maximal subpart in the Unicode sense: a lead byte and the
// continuation bytes that could still have completed it. It never swallows the lead
// byte or ASCII byte that follows, so a valid character right after damage is still read.
Utf8Step DecodeUtf8At(std::string_view text, std::size_t position);

void AppendUtf8(std::string& out, char32_t codePoint);

std::string SanitizeUtf8(std::string bytes);

// Damaged runs become U+FFFD, characters beyond the BMP become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);
