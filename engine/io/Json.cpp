#include "engine/io/Json.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

double JsonFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    return std::strtod(FloatText(value).c_str(), nullptr);
}

bool TryParseJson(const std::string& text, Json& out) {
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return false;
    out = std::move(parsed);
    return true;
}
