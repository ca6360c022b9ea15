// Self-made levels played by scripts from the start screen, as a player would: a
// level a friend shared pasted from the clipboard, listed, opened and played (the
// cat chases the dot and climbs the table); and a level built in the builder,
// exported, copied, pasted and played.
#include "app/SimCommand.h"
#include "engine/io/Clipboard.h"
#include "engine/io/Json.h"
#include "engine/io/Storage.h"
#include "game/PlayerManage/Build/BuildLevel.h"
#include "game/SaveManage/SaveManage.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {
// Holds copies of all a test looks at, because the run's data directory is gone when Play returns.
struct SelfMadeRun {
    int code = 0;
    std::string log;
    Json summary;
    std::vector<BuildLevel> stored;
};

SelfMadeRun Play(const std::string& script, int seed, int fps) {
    // mkdtemp writes the unique suffix into this buffer, so it must be a writable array. Each run
    // thereby starts from an empty data directory.
    char pattern[] = "/tmp/dotcat-selfmade-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    SelfMadeRun r;
    std::ostringstream out, err;
    r.code = RunSimCommand({"--scene", "Start", "--seed", std::to_string(seed), "--fps", std::to_string(fps),
                            "--data-dir", dir, "--trace", "log", "--script",
                            std::string(DOTCAT_SOURCE_DIR "/tests/scripts/") + script},
                           out, err);
    r.log = out.str() + err.str();
    const std::string text = out.str();
    // Takes the last line, which holds the summary. The search starts at size - 2 to step over the
    // final newline: for "a\n{}\n", 5 characters, it starts at 3, finds the newline at 1 and cuts
    // from 2. With a single line nothing is found, and npos + 1 wraps to 0, which keeps the whole
    // text.
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(TryParseJson(last, r.summary)) << last;
    // Points storage at the run's directory so the saved list can be read back; this must come
    // before the directory is removed. If nothing can be loaded, stored stays empty.
    Storage::SetDataDir(dir);
    if (auto list = Save::SaveManage::LoadFromJson<BuildLevelList>("Build.os")) r.stored = list->buildLevels;
    std::filesystem::remove_all(dir);
    return r;
}

// The parameter is a pair of seed and frame rate.
class SelfMadeScriptTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SelfMadeScriptTest, ASharedLevelIsPastedListedAndPlayedAndTheCatClimbsItsTable) {
    const auto [seed, fps] = GetParam();
    // The clipboard lives as long as the process, so it is emptied to keep a level copied by an
    // earlier run from being pasted in this one.
    Clipboard::SetText("");
    const SelfMadeRun r = Play("selfmade_paste_and_play.json", seed, fps);
    ASSERT_EQ(r.code, 0) << r.summary.dump();
    EXPECT_EQ(r.summary["scene"], "BuildSelect") << "back in the list after playing";
    ASSERT_EQ(r.stored.size(), 1u) << "coming back from the play scene added nothing";
    EXPECT_EQ(r.stored[0].levelName, "阳光小屋");
    EXPECT_NE(r.log.find("Object 6 imported successfully."), std::string::npos);
    EXPECT_NE(r.log.find("Level data imported successfully from binary string."), std::string::npos);
    EXPECT_FALSE(r.summary.contains("level")) << "a self-made level has no record and no results";
}

TEST_P(SelfMadeScriptTest, ALevelBuiltInTheBuilderIsCopiedPastedAndPlayed) {
    const auto [seed, fps] = GetParam();
    Clipboard::SetText("");
    const SelfMadeRun r = Play("selfmade_build_to_play.json", seed, fps);
    ASSERT_EQ(r.code, 0) << r.summary.dump();
    EXPECT_EQ(r.summary["scene"], "buildTemplate");
    ASSERT_EQ(r.stored.size(), 1u);
    EXPECT_EQ(r.stored[0].levelName, "小窝");
    // The clipboard still holds what the script copied, because the command ran in this process.
    EXPECT_EQ(r.stored[0].encode, Clipboard::GetText()) << "the list holds what the builder copied";
    EXPECT_NE(r.log.find("Object 3 imported successfully."), std::string::npos);
    EXPECT_NE(r.log.find("Level data imported successfully from binary string."), std::string::npos);
}

// Each test runs four times, with a different seed each time: two at 60 frames a second and two at
// 30.
INSTANTIATE_TEST_SUITE_P(SeedsAndFrameRates, SelfMadeScriptTest,
                         ::testing::Values(std::pair{0, 60}, std::pair{1, 60}, std::pair{2, 30},
                                           std::pair{3, 30}));
} // namespace
