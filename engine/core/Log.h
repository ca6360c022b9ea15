#pragma once
// Diagnostics at three levels, one plain line each. Lines go to stderr unless a
// sink is installed; tests install a LogCapture to read what a rule reported.
//
//   Log::Info("Meow");
//   Log::Warning(Str("Tag ", id, " not found"));
//   LogCapture capture;  ...  capture.Contains("Meow")
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
using Sink = std::function<void(const LogLine&)>;
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Replaces the current sink and returns the previous one (empty means stderr).
Sink SetSink(Sink sink);
// Information lines are dropped from stderr when quiet (the sim runner's default);
// warnings and errors always reach it. Sinks see every line.
void SetQuiet(bool quiet);
} // namespace Log

// Collects every line written while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

// Concatenates any streamable values into a string: Str("a", 1, 'b').
template <typename... Args> std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
