/*
 * Calls the shot and play commands inside the test process with argument lists, then checks the
 * exit code, both output streams and, for a shot, the PNG read back from disk. Shot and Play
 * gather a run's results into a CommandRun and reset the screen afterwards. Bad arguments give
 * exit code 2 and a script that fails while running gives 1. Tests that draw need an X display and
 * skip themselves without one, while the tests of bad arguments run anywhere.
 */
#include "app/PlayCommand.h"
#include "engine/input/Screen.h"
#include "engine/render/PngFile.h"
#include "tests/support/TempPath.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

CommandRun Shot(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // Braced initialisers are evaluated left to right, so the command has filled both streams
    // before their text is taken. With parentheses and a constructor that order would not be
    // guaranteed.
    CommandRun r{RunShotCommand(args, out, err), out.str(), err.str()};
    // Keeps a size set by this run from carrying over into the next test.
    Screen::Reset();
    return r;
}

CommandRun Play(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // Relies on the same left-to-right order as Shot.
    CommandRun r{RunPlayCommand(args, out, err), out.str(), err.str()};
    Screen::Reset();
    return r;
}

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display, the same as one that is unset.
    return display && *display;
}

std::string TempPath(const std::string& name) {
    return TestTempPath(name);
}

// Counts newlines, so text without a final one falls short: "a" gives 0 and "a\n" gives 1.
// Expecting 1 therefore also demands that the message ends its line.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}
} // namespace

TEST(ShotCommandTest, BadInvocationsExitWithTwoAndOneLine) {
    // Apart from the first few, which lack a required option or name an unknown scene, each case
    // adds one bad option to a valid call. "0x600" is a width of 0 and a height of 600, not a
    // hexadecimal number.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--scene", "Sandbox"},
        {"--out", "x.png"},
        {"--scene", "NoSuchRoom", "--out", "x.png"},
        {"--scene", "Sandbox", "--out", "x.png", "--after", "-1"},
        {"--scene", "Sandbox", "--out", "x.png", "--after", "soon"},
        {"--scene", "Sandbox", "--out", "x.png", "--size", "1320"},
        {"--scene", "Sandbox", "--out", "x.png", "--size", "0x600"},
        {"--scene", "Sandbox", "--out", "x.png", "--size", "13.5x600"},
        {"--scene", "Sandbox", "--out", "x.png", "--size", "99999x600"},
        {"--scene", "Sandbox", "--out", "x.png", "--script", "/nonexistent/script.json"},
        {"--scene", "Sandbox", "--out", "x.png", "--colour"},
    };
    for (const auto& args : cases) {
        CommandRun r = Shot(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.code, 2) << joined;
        EXPECT_EQ(Lines(r.err), 1) << joined << ": " << r.err;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix without scanning the rest.
        EXPECT_EQ(r.err.rfind("dotcat shot: ", 0), 0u) << r.err;
    }
}

TEST(ShotCommandTest, WritesAPictureOfTheAskedSizeOfTheLitRoom) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; ./dotcat test runs this under xvfb-run";
    const std::string path = TempPath("dotcat-shot-test.png");
    // A picture left by an earlier run would otherwise be read as this one's.
    std::filesystem::remove(path);
    CommandRun r = Shot({"--scene", "Sandbox", "--after", "0.5", "--size", "320x150", "--out", path});
    ASSERT_EQ(r.code, 0) << r.err;
    Bitmap picture;
    std::string error;
    ASSERT_TRUE(PngFile::Read(path, picture, error)) << error;
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 150);
    // The room fills the view: the floor at the bottom centre is lit, warm, and
    // not the camera's background.
    const uint8_t* floor = picture.Pixel(160, 140);
    // Row 140 of 150 lies near the bottom because rows count from the top, and column 160 is the
    // middle of 320. Byte 0 of a pixel is red and byte 2 is blue.
    EXPECT_GT(floor[0], 90);
    EXPECT_GT(floor[0], floor[2]) << "warm: more red than blue";
    const uint8_t* corner = picture.Pixel(0, 0);
    // One differing channel is enough; a picture filled with a single colour fails.
    EXPECT_FALSE(floor[0] == corner[0] && floor[1] == corner[1] && floor[2] == corner[2]);
    std::filesystem::remove(path);
}

TEST(ShotCommandTest, FailingScriptExitsWithOneAndWritesNothing) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; ./dotcat test runs this under xvfb-run";
    const std::string script = TempPath("dotcat-shot-script.json");
    // The first step succeeds and the script loads, so the failure comes during the run and gives
    // 1, not the 2 of a script that is refused.
    std::ofstream(script) << R"({"steps": [{"wait": 0.1}, {"press": "noSuchButton"}]})";
    const std::string path = TempPath("dotcat-shot-failed.png");
    // Cleared beforehand, so that finding no file after the run proves this run wrote none.
    std::filesystem::remove(path);
    CommandRun r = Shot({"--scene", "Sandbox", "--script", script, "--size", "64x32", "--out", path});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove(script);
}

TEST(ShotCommandTest, AfterTakesTheShotMidScript) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; ./dotcat test runs this under xvfb-run";
    const std::string script = TempPath("dotcat-shot-long-script.json");
    // Far longer than the 0.5 s given to --after, so a shot that waited for the script to finish
    // would report another time.
    std::ofstream(script) << R"({"steps": [{"wait": 30}]})";
    const std::string path = TempPath("dotcat-shot-mid.png");
    CommandRun r =
        Shot({"--scene", "Sandbox", "--script", script, "--after", "0.5", "--size", "64x32", "--out", path});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("after 0.5 s"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    std::filesystem::remove(script);
}

TEST(PlayCommandTest, BadInvocationsExitWithTwo) {
    // The frame count must be a whole number above zero, hence 0 and 2.5 among the cases.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--scene"},
                                                                  {"--scene", "NoSuchRoom"},
                                                                  {"--frames", "0"},
                                                                  {"--frames", "2.5"},
                                                                  {"--fullscreen"}}) {
        CommandRun r = Play(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
    }
}

TEST(PlayCommandTest, OpensTheWindowAndRunsFramesUntilTold) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; ./dotcat test runs this under xvfb-run";
    const std::string data = TempPath("dotcat-play-test");
    // The frame limit ends the run without anyone closing the window, and the data directory of
    // its own keeps saves apart.
    CommandRun r = Play({"--scene", "Sandbox", "--data-dir", data, "--frames", "5"});
    ASSERT_EQ(r.code, 0) << r.err;
    int frames = 0;
    // The result counts conversions, so 1 vouches for the opening "dotcat: " and the number; the
    // word after the number does not affect it.
    ASSERT_EQ(std::sscanf(r.out.c_str(), "dotcat: %d frames", &frames), 1) << r.out;
    EXPECT_EQ(frames, 5);
    EXPECT_NE(r.out.find("scene Sandbox"), std::string::npos) << r.out;
    std::filesystem::remove_all(data);
}
