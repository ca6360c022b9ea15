/*
 * Calls the sim command inside the test process and checks its exit code, its one-line errors and
 * the JSON summary it prints last. Sim gathers these for every test, and WriteScript puts script
 * text into a file the command can load. Mistakes in arguments or scripts are found before the run
 * and give 2 with no output, while a step that fails during the run gives 1 and still prints a
 * summary. The last tests run the same seed again and compare summaries, leaving out real time.
 */
#include "app/SimCommand.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Json.h"
#include "tests/support/TempPath.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
struct SimResult {
    int code;
    std::string out;
    std::string err;
    Json summary;
};

SimResult Sim(std::vector<std::string> args) {
    std::ostringstream out, err;
    SimResult r;
    r.code = RunSimCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    std::string last;
    std::istringstream lines(r.out);
    // Blank lines are passed over, so last ends as the final line with text, after any trace
    // lines.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) last = line;
    // The result is not checked here, since a refused run prints nothing to parse; tests that need
    // the summary look at the exit code first.
    TryParseJson(last, r.summary);
    return r;
}

std::string WriteScript(const std::string& text) {
    // Static, so scripts written by different tests in one process do not overwrite each other.
    static int counter = 0;
    std::string path = TestTempPath("script-" + std::to_string(++counter) + ".json");
    std::ofstream(path) << text;
    return path;
}
} // namespace

TEST(SimCommandTest, SummaryReportsTheRun) {
    SimResult r = Sim({"--scene", "Sandbox", "--seconds", "2", "--fps", "50"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.summary["scene"], "Sandbox");
    // 2 seconds at 50 frames a second make 100 frames. The fixed steps also come to 100, so one
    // step is 0.02 s and each frame here amounts to one.
    EXPECT_EQ(r.summary["frames"], 100);
    EXPECT_EQ(r.summary["fixed_steps"], 100);
    EXPECT_DOUBLE_EQ(r.summary["sim_seconds"].get<double>(), 2.0);
    // Only their presence is checked; the wall time, for one, differs from run to run.
    for (const char* key : {"wall_seconds", "cat_state", "transitions"})
        EXPECT_TRUE(r.summary.contains(key)) << key;
}

TEST(SimCommandTest, BadInvocationsExitWithTwoAndOneLine) {
    // Numbers must be plain decimals from end to end: "0x10", " 1" and "inf" are refused although
    // strtod would take them, and 1e999 overflows a double. The script files are written while
    // this list is built, so they exist before the first run.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--scene"},
        {"--scene", "NoSuchRoom"},
        {"--scene", "Sandbox", "--fps", "fast"},
        {"--scene", "Sandbox", "--fps", "0"},
        {"--scene", "Sandbox", "--seconds", "-1"},
        {"--scene", "Sandbox", "--seed", "1.5"},
        {"--scene", "Sandbox", "--seconds", "0x10"},
        {"--scene", "Sandbox", "--seconds", " 1"},
        {"--scene", "Sandbox", "--seconds", "inf"},
        {"--scene", "Sandbox", "--seconds", "1e999"},
        {"--scene", "Sandbox", "--trace", "everything"},
        {"--scene", "Sandbox", "--bogus"},
        {"--scene", "Sandbox", "--script", "/nonexistent/script.json"},
        {"--scene", "Sandbox", "--script", WriteScript("{not json")},
        {"--scene", "Sandbox", "--script", WriteScript(R"({"steps": [{"fly": 1}]})")},
        {"--scene", "Sandbox", "--script", WriteScript(R"({"steps": [{"wait": "long"}]})")},
        {"--scene", "Sandbox", "--script", WriteScript(R"({"steps": [{"until": "scene:Nowhere"}]})")},
        {"--scene", "Sandbox", "--script", WriteScript(R"({"nosteps": []})")},
    };
    for (const auto& args : cases) {
        SimResult r = Sim(args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // A refused run leaves standard output empty, so nobody reading it can take an error for a
        // summary.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(SimCommandTest, AScriptIsCheckedWholeWhenLoaded) {
    struct Case {
        // An owned string, because the deeply nested cases are put together at run time.
        std::string script;
        const char* says; // the step and the key the one line names
    };
    // The brackets balance, so depth is the only fault. A parser that recursed once per bracket
    // would go 100000 calls deep.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Messages quote the step as parsed and printed again, so 1e9 appears as 1000000000.0. In the
    // second case step 1 is valid and step 2 is still refused before anything runs, which shows
    // that the whole script is checked at load.
    const Case cases[] = {
        {R"({"steps": [{"wait": 1e9}]})", "step 1 {\"wait\":1000000000.0}: \"wait\" must be from 0 to"},
        {R"({"steps": [{"wait": 1}, {"stick": [1, 0], "for": 1e9}]})", "step 2 {\"stick\":[1,0],"},
        {R"({"steps": [{"until": "scene:Sandbox", "timeout": -1}]})", "\"timeout\" must be from 0 to"},
        {R"({"steps": [{"drag": [[0, 0], [1, 1]], "for": -0.5}]})", "\"for\" must be from 0 to"},
        {R"({"steps": [{"wait": 1, "laser": true}]})",
         "step 1 {\"wait\":1,\"laser\":true}: \"laser\" does not belong in a \"wait\" step"},
        {R"({"steps": [{"press": "openDot", "for": 1}]})", "\"for\" does not belong in a \"press\" step"},
        // Deep nesting is refused before anything walks it: the whole text, and one step.
        {R"({"steps": [{"wait": )" + deep + R"(}]})", "nested deeper than 64 levels"},
        {deep, "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SimResult r = Sim({"--scene", "Sandbox", "--script", WriteScript(c.script)});
        // Only the start of the script is shown on failure, as two of them are over 200000
        // characters long.
        EXPECT_EQ(r.code, 2) << c.script.substr(0, 80);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 300);
    }
    // A step of a megabyte is quoted by its first few dozen characters only.
    const std::string huge =
        R"({"steps": [{"type": ")" + std::string(1 << 20, 'x') + R"(", "laser": true}]})";
    SimResult r = Sim({"--scene", "Sandbox", "--script", WriteScript(huge)});
    EXPECT_EQ(r.code, 2);
    // The quoted step has to be cut short, since the text in it alone is 1048576 characters; the
    // key at fault must still be named.
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find("\"laser\" does not belong in a \"type\" step"), std::string::npos)
        << r.err.substr(0, 300);
}

TEST(SimCommandTest, AScriptRunsItsStepsInOrder) {
    std::string script =
        WriteScript(R"({"steps": [{"wait": 1.5}, {"until": "scene:Sandbox", "timeout": 1}]})");
    SimResult r = Sim({"--scene", "Sandbox", "--script", script});
    ASSERT_EQ(r.code, 0) << r.err;
    // The wait takes 1.5 s and the condition already holds, so the second step adds next to
    // nothing. Had it sat out its timeout the total would be 2.5.
    EXPECT_NEAR(r.summary["sim_seconds"].get<double>(), 1.5, 0.02);
}

TEST(SimCommandTest, ATimedOutConditionFailsTheRunAndNamesTheStep) {
    // Registering the name gets it past the check at load, which refuses unknown scenes with 2. No
    // step goes there, so the condition stays false until the timeout.
    SceneManager::RegisterScene("SimNeverVisited", [](Scene&) {});
    std::string script =
        WriteScript(R"({"steps": [{"wait": 0.1}, {"until": "scene:SimNeverVisited", "timeout": 0.5}]})");
    SimResult r = Sim({"--scene", "Sandbox", "--script", script});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("step 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("timed out"), std::string::npos) << r.err;
    // 0.1 s of waiting plus the 0.5 s timeout.
    EXPECT_NEAR(r.summary["sim_seconds"].get<double>(), 0.6, 0.05);
}

TEST(SimCommandTest, RunsAreDeterministic) {
    SimResult a = Sim({"--scene", "Sandbox", "--seconds", "3", "--seed", "7"});
    SimResult b = Sim({"--scene", "Sandbox", "--seconds", "3", "--seed", "7"});
    // Real time is the one field allowed to differ between two equal runs.
    a.summary.erase("wall_seconds");
    b.summary.erase("wall_seconds");
    EXPECT_EQ(a.summary, b.summary);
}

TEST(SimCommandTest, ThePoseFingerprintFollowsTheRunWithoutChangingIt) {
    const std::vector<std::string> run = {"--scene", "Sandbox", "--seconds", "12", "--seed", "7"};
    auto with = [&](std::vector<std::string> extra, const char* seed = "7") {
        std::vector<std::string> args = run;
        // Index 5 is the value after "--seed" in run; reordering that list would put the seed
        // somewhere else.
        args[5] = seed;
        args.insert(args.end(), extra.begin(), extra.end());
        return Sim(args);
    };
    SimResult plain = with({});
    SimResult traced = with({"--trace", "poses"});
    SimResult again = with({"--trace", "poses"});
    SimResult otherSeed = with({"--trace", "poses"}, "8");
    ASSERT_EQ(traced.code, 0) << traced.err;

    // One line a simulated second, the last one's digest in the summary.
    EXPECT_EQ(std::count(traced.out.begin(), traced.out.end(), '\n'), 13) << traced.out;
    // Twelve simulated seconds give twelve pose lines, and the summary is the thirteenth line
    // counted above. The pose line at 12 s must carry the digest that the summary reports.
    EXPECT_NE(traced.out.find("[poses] t=12.000 digest=" + traced.summary["poses_digest"].get<std::string>() +
                              " cat=("),
              std::string::npos)
        << traced.out;
    // Cutting at the last "[poses]" drops the final pose line and the summary, whose wall time
    // differs. The eleven earlier lines must match exactly, and the final digest is compared next.
    EXPECT_EQ(traced.out.substr(0, traced.out.rfind("[poses]")),
              again.out.substr(0, again.out.rfind("[poses]")));
    EXPECT_EQ(traced.summary["poses_digest"], again.summary["poses_digest"]);
    // Without this a digest that never changed would pass the checks above.
    EXPECT_NE(traced.summary["poses_digest"], otherSeed.summary["poses_digest"]);

    // Reading every placement (a tail bone's turn is worked out when read) leaves
    // the run as it was.
    for (SimResult* r : {&plain, &traced})
        r->summary.erase("wall_seconds");
    // Only the traced run reports a digest, so it is removed before the two summaries are compared
    // as a whole.
    traced.summary.erase("poses_digest");
    EXPECT_EQ(plain.summary, traced.summary);
}
