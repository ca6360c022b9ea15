/*
 * Writes floats as short text and parses JSON without letting the library's exceptions out.
 * Parsing counts the nesting first, so text that is too deep never reaches the parser.
 */
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Tries one significant digit, then more, until the text reads back equal. 0.1f stops at "0.1"
    // and 100 at "1e+02"; nine digits are enough for any 32-bit float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

double JsonFloat(float value) {
    // JSON has no NaN or infinity, so both are stored as 0.
    if (!std::isfinite(value)) return 0.0;
    return std::strtod(FloatText(value).c_str(), nullptr);
}

int JsonNestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Leaves early, so hostile depth costs no full scan; [{"a":"]["}] counts 2.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool TryParseJson(const std::string& text, Json& out, std::string* why) {
    if (JsonNestingDepth(text) > kJsonMaxDepth) {
        if (why) *why = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return false;
    }
    try {
        // Parsed into a local first, so a throw leaves out as it was.
        Json parsed = Json::parse(text);
        out = std::move(parsed);
        return true;
    } catch (const Json::exception& failure) {
        if (why) {
            // Drops the library's "[json.exception.parse_error.101] " tag.
            std::string message = failure.what();
            if (const size_t tagEnd = message.find("] "); tagEnd != std::string::npos)
                message.erase(0, tagEnd + 2);
            *why = Utf8::Prefix(message, 160);
        }
        return false;
    }
}
