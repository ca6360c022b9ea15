/*
 * Walks a list of words once from front to back: More tells whether a word is left, Next takes it
 * without checking, and the readers take the word after a flag through them. Seed builds on Number
 * and Number on Value, so one error text travels up through the bool returns. The argument list is
 * held by reference and must outlive the reader.
 */
#include "app/CommandLine.h"
#include "engine/io/Utf8.h"
#include <cmath>
#include <cstdlib>

bool CommandLine::Value(const std::string& flag, std::string& out, std::string& error) {
    if (!More()) return Fail(error, flag + " needs a value");
    out = Next();
    return true;
}

bool CommandLine::Number(const std::string& flag, double& out, std::string& error) {
    std::string text;
    if (!Value(flag, text, error)) return false;
    if (!ParseNumber(text, out))
        return Fail(error, flag + " needs a number, not \"" + Utf8::Prefix(text, 40) + "\"");
    return true;
}

namespace {
// A plain decimal number as a person types it: an optional minus, digits with at
// most one point, an optional exponent. strtod alone would also take " 1", "0x10",
// "inf" and "nan".
bool IsDecimal(const std::string& text) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "e5" do not.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}
} // namespace

bool CommandLine::ParseNumber(const std::string& text, double& out) {
    if (!IsDecimal(text)) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // An overflow such as 1e999 fits the pattern above but comes back from strtod as infinity. On
    // failure `out` keeps its old value.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::vector<std::string> CommandLine::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= gives empty text, and text ending in the separator, a last empty part: "8x" becomes
    // "8" and "".
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool CommandLine::Seed(const std::string& flag, uint64_t& out, std::string& error) {
    double seed = 0;
    if (!Number(flag, seed, error)) return false;
    // 9.0e15 lies below 2^53, so a whole number let through is exact in a double and the cast
    // loses nothing.
    if (seed < 0 || seed != std::floor(seed) || seed > 9.0e15)
        return Fail(error, flag + " must be a whole number >= 0");
    out = static_cast<uint64_t>(seed);
    return true;
}

std::string CommandLine::Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : separator) + part;
    return joined;
}
