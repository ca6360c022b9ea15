#pragma once
// UTF-8 stepping for typed and pasted text: every string in the engine is UTF-8,
// while a caret counts characters, so a backspace never cuts a Chinese character
// in half.
//
//   std::u32string chars = Utf8::Decode(text);   // damaged bytes become U+FFFD
//   std::string back = Utf8::Encode(chars);
#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {
inline constexpr char32_t kReplacement = 0xFFFD;
// One character at byte `position`; `length` is at least 1 while text remains.
char32_t DecodeAt(std::string_view text, std::size_t position, std::size_t& length);
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view chars);
// Damaged runs replaced by U+FFFD, so that what reaches a text field is always valid.
std::string Sanitize(std::string_view text);
std::size_t Length(std::string_view text); // in characters
// At most `maxBytes` of the start of text, cut between characters, with "..."
// added when something was cut: what a message quotes of someone's input.
std::string Prefix(std::string_view text, std::size_t maxBytes);
} // namespace Utf8
