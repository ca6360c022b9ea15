/*
 * Sends each log line to the installed sink or, without one, to stderr. The sink, the quiet flag
 * and two reusable buffers are function-local statics shared by all callers; each buffer has an
 * in-use flag, and a nested use gets storage of its own. LogCapture installs itself as the sink
 * and puts the former one back when it ends.
 */
#include "engine/core/Log.h"
#include "engine/core/LogFormat.h"
#include <cstdio>
#include <streambuf>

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

// Appends what is streamed to a string, whose capacity stays from line to line.
class AppendBuffer : public std::streambuf {
public:
    std::string text;

protected:
    // No put area is set, so single characters arrive here; returning anything but eof keeps the
    // stream from going bad.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<size_t>(n));
        return n;
    }
};

struct KeptLineStream {
    // Declared before the stream that points to it, so it is built first and destroyed last.
    AppendBuffer buffer;
    std::ostream stream{&buffer};
    bool inUse = false;
};
KeptLineStream& KeptLine() {
    static KeptLineStream kept;
    return kept;
}

// The line handed to the sink, refilled for each line so its text keeps its
// capacity; a line written from inside a sink gets one of its own.
struct KeptSinkLine {
    LogLine line{LogLevel::Info, {}};
    bool inUse = false;
};
KeptSinkLine& SinkLine() {
    static KeptSinkLine kept;
    return kept;
}
} // namespace

namespace Log {
LineFormat::LineFormat() : _kept(!KeptLine().inUse) {
    if (_kept) {
        KeptLineStream& kept = KeptLine();
        kept.inUse = true;
        kept.buffer.text.clear();
        _stream = &kept.stream;
    } else {
        _stream = new std::ostream(new AppendBuffer);
    }
}

LineFormat::~LineFormat() {
    if (_kept) {
        KeptLine().inUse = false;
        // A stream left failed or reformatted by a value's operator<< must not
        // change the next line.
        std::ostream& out = KeptLine().stream;
        out.clear();
        out.flags(std::ios_base::skipws | std::ios_base::dec);
        out.precision(6);
        out.width(0);
        out.fill(' ');
    } else {
        // The stream does not own its buffer, so the pointer is read before the stream goes and
        // both are deleted.
        std::streambuf* buffer = _stream->rdbuf();
        delete _stream;
        delete buffer;
    }
}

std::string_view LineFormat::text() const {
    return static_cast<const AppendBuffer*>(_stream->rdbuf())->text;
}

bool Heard(LogLevel level) {
    // Must agree with the tests in Write: a quiet Info line without a sink is the one case that
    // goes nowhere.
    return CurrentSink() || level != LogLevel::Info || !Quiet();
}

void Write(LogLevel level, std::string_view text) {
    Sink& sink = CurrentSink();
    if (sink) {
        KeptSinkLine& kept = SinkLine();
        // The outer sink call still holds a reference to the kept line, so refilling it here would
        // change the text under it.
        if (kept.inUse) {
            sink(LogLine{level, std::string(text)});
            return;
        }
        kept.inUse = true;
        kept.line.level = level;
        kept.line.text.assign(text);
        // Clears the flag even if the sink throws; left set, it would send every later line down
        // the copying path.
        struct Release {
            ~Release() { SinkLine().inUse = false; }
        } release;
        sink(kept.line);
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
    // The line is copied because its text is refilled for the next one. Forwarding lets an outer
    // capture see it too, so captures must end in the reverse order of their start.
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
    // Counts lines, not occurrences: "a a" adds one for "a", and empty text matches every line.
    int n = 0;
    for (const LogLine& line : _lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}
