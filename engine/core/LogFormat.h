#pragma once
// Log lines made of several values, for lines written often (a path's corners
// as the cat re-plans): the text is what Log::Info(Str(...)) writes, but it is
// formatted in a buffer kept from line to line, so it costs no allocation once
// the buffer has grown, and not formatted at all when nobody hears the line.
//
//   Log::InfoOf("Waypoint: ", corner);
#include "engine/core/Log.h"
#include <ostream>
#include <string_view>

namespace Log {
// Whether a line of this level goes anywhere (a sink, or stderr).
bool Heard(LogLevel level);

// A stream over the kept buffer while it lives. One line at a time: a line
// begun while another is being formatted gets a buffer of its own.
class LineFormat {
public:
    LineFormat();
    ~LineFormat();
    LineFormat(const LineFormat&) = delete;
    LineFormat& operator=(const LineFormat&) = delete;
    std::ostream& stream() { return *_stream; }
    std::string_view text() const;

private:
    std::ostream* _stream;
    bool _kept; // uses the kept buffer (false for a nested line)
};

template <typename... Args> void WriteOf(LogLevel level, const Args&... args) {
    if (!Heard(level)) return;
    LineFormat line;
    (line.stream() << ... << args);
    Write(level, line.text());
}
template <typename... Args> void InfoOf(const Args&... args) {
    WriteOf(LogLevel::Info, args...);
}
} // namespace Log
