// The first level played through the sim command from a fresh data folder, as a
// new player would: the first start, the laser, the cat led to the cushion and
// kept watching the dot, three stars, back to the level list; and what the saves
// and the summary then say.
#include "app/SimCommand.h"
#include "engine/io/Json.h"
#include "engine/io/Storage.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/PlayerManage/Player.h"
#include "game/SaveManage/SaveManage.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {
// Plays whole scripted games by calling RunSimCommand directly, then judges each by its exit code
// and printed text and, in the two full plays, by the saves left on disk. SetUp makes a private
// folder that Sim passes as the data directory, so progress from one test can't leak into another,
// and TearDown deletes it. Storage has to be pointed at that same folder before a test loads the
// saves.
class NeedCatPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in the buffer it is given, so this must be a writable array and
        // not a string literal. Assigning to dir copies the resulting path before the array goes
        // out of scope.
        char pattern[] = "/tmp/dotcat-needcat-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Sim(const std::string& scriptPath, const std::string& trace, std::string& out) {
        std::ostringstream o, e;
        const int code = RunSimCommand(
            {"--scene", "Start", "--script", scriptPath, "--data-dir", dir, "--trace", trace}, o, e);
        out = o.str() + e.str();
        return code;
    }
    static Json LastLine(const std::string& out) {
        std::istringstream lines(out);
        std::string line, last;
        // The last line that starts with '{' wins. Trace lines such as "[goal] t=" start with '['
        // and are passed over, so the summary is found whatever was printed before it.
        while (std::getline(lines, line))
            if (!line.empty() && line.front() == '{') last = line;
        return Json::parse(last);
    }
    std::string WriteScript(const std::string& text) const {
        const std::string path = dir + "/script.json";
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // written before its path is returned. Opening it again truncates the previous script.
        std::ofstream(path) << text;
        return path;
    }
    std::string dir;
};

TEST_F(NeedCatPlaythroughTest, AFirstPlayWinsThreeStarsAndUnlocksTheSecondLevel) {
    std::string out;
    // The "goals" channel prints the [goal] lines searched for below. A failed play stops the test
    // here, since neither the summary nor the saves would mean anything.
    ASSERT_EQ(Sim(std::string(DOTCAT_SOURCE_DIR) + "/tests/scripts/needcat_first_play.json", "goals", out), 0)
        << out;
    EXPECT_NE(out.find("[goal] t="), std::string::npos) << out;
    EXPECT_NE(out.find("goal 0 用激光把猫咪引到软垫上"), std::string::npos) << out;
    EXPECT_NE(out.find("goal 1 让猫咪盯着激光点看5秒"), std::string::npos) << out;
    EXPECT_NE(out.find("completed NeedCat grade 3"), std::string::npos) << out;

    const Json summary = LastLine(out);
    EXPECT_EQ(summary["scene"], "SelectGame");
    ASSERT_TRUE(summary.contains("level")) << out;
    const Json& level = summary["level"];
    EXPECT_EQ(level["name"], "NeedCat");
    EXPECT_EQ(level["completed"], true);
    EXPECT_EQ(level["grade"], 3);
    EXPECT_EQ(level["goals_reached"], 2);
    EXPECT_EQ(level["bans_triggered"], 0);

    Storage::SetDataDir(dir);
    auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
    ASSERT_TRUE(saved.has_value());
    ASSERT_GE(saved->levels.size(), 2u);
    EXPECT_EQ(saved->levels[0]->gread, 3);
    EXPECT_FALSE(saved->levels[0]->isCompleted) << "completion lasts only until the scene changes";
    EXPECT_FALSE(saved->levels[1]->isLocked);
    // An opened level that has not been played still holds -1, which keeps it apart from a level
    // played and lost, whose grade is 0.
    EXPECT_EQ(saved->levels[1]->gread, -1);
    EXPECT_TRUE(saved->levels[2]->isLocked);

    auto player = Save::SaveManage::LoadFromJson<player::Player>("userMes.os");
    ASSERT_TRUE(player.has_value());
    EXPECT_FALSE(player->isFirstPlayRay) << "the laser guide was closed";
    EXPECT_TRUE(player->isFirstChangeCam);
    EXPECT_EQ(player->achievement, 3);
}

TEST_F(NeedCatPlaythroughTest, ReplayingAfterTheWinAndGoingBackKeepsTheThreeStars) {
    // The first start, three stars, 重玩: the level plays again (no second panel,
    // no pause), and the back button goes to the level list, where the stars stay.
    std::string out;
    ASSERT_EQ(
        Sim(std::string(DOTCAT_SOURCE_DIR) + "/tests/scripts/needcat_replay_then_back.json", "log", out), 0)
        << out;
    EXPECT_EQ(LastLine(out)["scene"], "SelectGame");

    Storage::SetDataDir(dir);
    auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
    ASSERT_TRUE(saved.has_value());
    // The replay is left without a new win, so the grade it started again must not replace the 3
    // already saved.
    EXPECT_EQ(saved->levels[0]->gread, 3);
    EXPECT_FALSE(saved->levels[1]->isLocked);
    auto player = Save::SaveManage::LoadFromJson<player::Player>("userMes.os");
    ASSERT_TRUE(player.has_value());
    // Still 3, the stars of one win: playing the same level again adds nothing to the total.
    EXPECT_EQ(player->achievement, 3);
}

TEST_F(NeedCatPlaythroughTest, TheLevelConditionsRejectBadArgumentsAndTimeOutByName) {
    struct Case {
        const char* until;
        int code;
        const char* says;
    };
    // Exit code 2 means the condition itself was refused, 1 that it was understood but not met in
    // time. So "goal:two" and "goal:-1" give 2, while "goal:1" gives 1 and the message names what
    // was being waited for.
    const Case cases[] = {{"goal:two", 2, "goal:"},
                          {"goal:-1", 2, "goal:"},
                          {"completed:now", 2, "completed"},
                          {"completed", 1, "waiting for completed"},
                          {"goal:1", 1, "waiting for goal:1"},
                          {"marked:top", 2, "marked:"},
                          {"marked:-1", 2, "marked:"},
                          {"marked:0", 1, "waiting for marked:0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.until);
        const std::string path =
            WriteScript(std::string("{\"steps\": [{\"until\": \"") + c.until + "\", \"timeout\": 0.5}]}");
        std::string out;
        EXPECT_EQ(Sim(path, "log", out), c.code) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

} // namespace
