#include "app/CommandLine.h"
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
    if (!ParseNumber(text, out)) return Fail(error, flag + " needs a number, not \"" + text + "\"");
    return true;
}

bool CommandLine::ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::vector<std::string> CommandLine::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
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
