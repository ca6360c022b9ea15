// The cat's whole cycle in the Sandbox, played by scripts through the stick and the
// buttons as a player would, and read back from the simulator's summary.
#include "app/SimCommand.h"
#include "engine/io/Json.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct SandboxRun {
    int code = 0;
    std::string out;
    std::string err;
    Json summary;
};

SandboxRun Play(const std::string& script, int seed = 0) {
    SandboxRun r;
    std::ostringstream out, err;
    r.code = RunSimCommand({"--scene", "Sandbox", "--seed", std::to_string(seed), "--script",
                            std::string(DOTCAT_SOURCE_DIR "/tests/scripts/") + script, "--trace", "log"},
                           out, err);
    r.out = out.str();
    r.err = err.str();
    const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_TRUE(TryParseJson(last, r.summary)) << last;
    return r;
}

// The switches of the run as "From>To", in order.
std::vector<std::string> Switches(const SandboxRun& r) {
    std::vector<std::string> out;
    for (const Json& t : r.summary["transitions"])
        out.push_back(t[0].get<std::string>() + ">" + t[1].get<std::string>());
    return out;
}

double TimeOf(const SandboxRun& r, const std::string& from, const std::string& to) {
    for (const Json& t : r.summary["transitions"])
        if (t[0] == from && t[1] == to) return t[2].get<double>();
    return -1.0;
}

struct Playthrough {
    const char* script;
    std::vector<std::string> switches; // the run's switches begin with these
};

class CatPlaythroughTest : public ::testing::TestWithParam<Playthrough> {};

TEST_P(CatPlaythroughTest, CatGoesThroughTheCycleTheScriptPlays) {
    for (int seed : {0, 1, 2}) {
        SandboxRun r = Play(GetParam().script, seed);
        ASSERT_EQ(r.code, 0) << r.err;
        std::vector<std::string> seen = Switches(r);
        ASSERT_GE(seen.size(), GetParam().switches.size()) << r.summary.dump();
        seen.resize(GetParam().switches.size());
        EXPECT_EQ(seen, GetParam().switches) << GetParam().script << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sandbox, CatPlaythroughTest,
    ::testing::Values(
        // The dot put in front of the cat and kept still, then moved away.
        Playthrough{"cat_watch_and_play.json",
                    {"Idle>Focusing", "Focusing>Waiting", "Waiting>PlayA", "PlayA>Focusing"}},
        // The laser switched off in the middle of a chase.
        Playthrough{"cat_laser_off.json", {"Idle>Focusing", "Focusing>Finding", "Finding>Lost", "Lost>Idle"}},
        // Led near the toy mouse, left alone, then called by its squeak.
        Playthrough{"cat_interest_point.json",
                    {"Idle>Focusing", "Focusing>Waiting", "Waiting>Lost", "Lost>Idle", "Idle>Listening",
                     "Listening>Waiting"}}));

TEST(CatPlaythrough, WatchingTheDotForTenSecondsSpendsTheFocus) {
    SandboxRun r = Play("cat_interest_lost.json");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Switches(r),
              (std::vector<std::string>{"Idle>Focusing", "Focusing>Waiting", "Waiting>PlayA", "PlayA>Idle"}));
    const double watched = TimeOf(r, "PlayA", "Idle") - TimeOf(r, "Idle", "Focusing");
    EXPECT_NEAR(watched, 10.0, 0.1);
    EXPECT_NE(r.out.find("[info] go to Idle"), std::string::npos);
    EXPECT_EQ(r.summary["cat_state"], "Idle");
}

TEST(CatPlaythrough, SameSeedSameRun) {
    SandboxRun a = Play("cat_interest_point.json", 5);
    SandboxRun b = Play("cat_interest_point.json", 5);
    EXPECT_EQ(a.summary["transitions"], b.summary["transitions"]);
}

} // namespace
