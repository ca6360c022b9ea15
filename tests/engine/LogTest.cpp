#include "engine/core/Log.h"
#include "engine/core/LogFormat.h"
#include "engine/math/Vector3.h"
#include <gtest/gtest.h>
#include <iomanip>
#include <string>

namespace {
// Streams as a hexadecimal number and leaves the stream that way, as a careless
// operator<< might.
struct Sloppy {
    int value;
};
std::ostream& operator<<(std::ostream& out, const Sloppy& s) {
    return out << std::hex << std::setprecision(2) << s.value;
}

// Counts how often it is formatted.
struct Counted {
    int* times;
};
std::ostream& operator<<(std::ostream& out, const Counted& c) {
    ++*c.times;
    return out << "counted";
}

// Logs a line of its own from inside the sink the first time it hears one.
struct Echo {
    std::vector<std::string> heard;
    Log::Sink previous;
    Echo()
        : previous(Log::SetSink([this](const LogLine& line) {
              heard.push_back(line.text);
              if (heard.size() == 1) Log::InfoOf("echo of ", heard.size(), " line");
              // The line in hand is still whole after the nested one.
              heard.push_back(line.text);
          })) {}
    ~Echo() { Log::SetSink(std::move(previous)); }
};
} // namespace

TEST(LogTest, LinesOfSeveralValuesReadAsStrWritesThemAndLeaveNoFormatBehind) {
    LogCapture capture;
    const Vector3 corner(1.5f, -0.25f, 1234567.0f);
    Log::InfoOf("Waypoint: ", corner);
    Log::InfoOf("speed ", 0.1f, " of ", 3, ' ', std::string("cats"));
    Log::InfoOf("odd ", Sloppy{255}, " then");
    Log::InfoOf("after ", 255, " and ", 3.14159f);
    Log::WriteOf(LogLevel::Warning, "warned ", 2);
    ASSERT_EQ(capture.Lines().size(), 5u);
    EXPECT_EQ(capture.Lines()[0].text, Str("Waypoint: ", corner));
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[1].text, Str("speed ", 0.1f, " of ", 3, ' ', std::string("cats")));
    EXPECT_EQ(capture.Lines()[2].text, "odd ff then");
    EXPECT_EQ(capture.Lines()[3].text, "after 255 and 3.14159"); // decimal again, six digits
    EXPECT_EQ(capture.Lines()[4].level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[4].text, "warned 2");
}

TEST(LogTest, ALineWrittenFromInsideASinkArrivesWholeAndSpoilsNotTheOneInHand) {
    Echo echo;
    Log::InfoOf("first ", 1, " line");
    Log::Info("second line");
    EXPECT_EQ(echo.heard, (std::vector<std::string>{"first 1 line", "echo of 1 line", "echo of 1 line",
                                                    "first 1 line", "second line", "second line"}));
}

TEST(LogTest, AnInformationLineNobodyHearsIsNotFormatted) {
    int times = 0;
    Log::Sink previous = Log::SetSink(nullptr);
    Log::SetQuiet(true);
    Log::InfoOf("unheard ", Counted{&times});
    EXPECT_EQ(times, 0);
    Log::SetQuiet(false);
    {
        LogCapture capture;
        Log::InfoOf("heard ", Counted{&times});
        EXPECT_TRUE(capture.Contains("heard counted"));
    }
    EXPECT_EQ(times, 1);
    Log::SetSink(std::move(previous));
}
