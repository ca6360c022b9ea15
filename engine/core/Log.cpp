#include "engine/core/Log.h"
#include <cstdio>

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}
} // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
    Sink& sink = CurrentSink();
    if (sink) {
        sink(LogLine{level, std::string(text)});
        return;
    }
    if (level == LogLevel::Info && Quiet()) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
void SetQuiet(bool quiet) {
    Quiet() = quiet;
}
} // namespace Log

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](const LogLine& line) {
        _lines.push_back(line);
        if (_previous) _previous(line);
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : _lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const LogLine& line : _lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}
