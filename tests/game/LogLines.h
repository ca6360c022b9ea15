#pragma once
// Queries over captured log lines by part of their text, for messages that end in a
// variable description.
#include "engine/core/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline int CountLines(const LogCapture& capture, std::string_view part, std::optional<LogLevel> level = {}) {
    int count = 0;
    for (const LogLine& line : capture.Lines()) {
        if ((!level || line.level == *level) && line.text.find(part) != std::string::npos) ++count;
    }
    return count;
}

inline bool HasLine(const LogCapture& capture, std::string_view part, std::optional<LogLevel> level = {}) {
    return CountLines(capture, part, level) > 0;
}

inline int CountErrors(const LogCapture& capture) {
    return CountLines(capture, "", LogLevel::Error);
}

inline std::vector<std::string> LineTexts(const LogCapture& capture) {
    std::vector<std::string> texts;
    for (const LogLine& line : capture.Lines())
        texts.push_back(line.text);
    return texts;
}
