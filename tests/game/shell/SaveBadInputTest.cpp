// Save files as a hand edit, a broken tool or a full disk leaves them: out-of-range
// numbers, missing keys, absurd nesting, a folder that cannot be written.
#include "app/SimCommand.h"
#include "content/Content.h"
#include "content/shell/ShellScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/PlayerManage/Player.h"
#include "game/SaveManage/SaveManage.h"
#include "game/UIManage/SaveNotice.h"
#include "tests/game/LogLines.h"
#include "tests/game/shell/SaveFolder.h"
#include <fstream>
#include <sstream>

using Save::SaveManage;

namespace {
// Adds two things to the save folder fixture: a way to make a plain file where a folder is
// expected, and a clean-up of the notice that a failed save leaves behind in SaveManage.
class SaveBadInputTest : public SaveFolderTest {
protected:
    void TearDown() override {
        std::string unused;
        // Some tests point storage at an unusable path. The way back to the private folder has to
        // come before the base TearDown, which deletes root and with it the place where the folder
        // can be prepared.
        Storage::SetDataDir(root + "/data");
        SaveManage::PrepareDataFolder(unused); // no notice left over for the next test
        SaveFolderTest::TearDown();
    }
    // A plain file where a folder is expected.
    std::string AFile() const {
        const std::string path = root + "/a-file";
        std::ofstream(path) << "not a folder";
        return path;
    }
};

TEST_F(SaveBadInputTest, ValuesOutsideTheirRangesAreBroughtIntoThemWithOneWarning) {
    // 3.4e38 lies just below the largest float, so it is still a finite number and has to be
    // caught by the range check and not by the parser. frameNum is left in range as a contrast.
    WriteFile("userMes.os", R"({"achievement":-3,"money":3.4e38,"moveSpeed":3.4e38,"musicVolum":-5,)"
                            R"("soundVolum":1e30,"frameNum":60})");
    LogCapture log;
    auto player = SaveManage::LoadFromJson<player::Player>("userMes.os");
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->achievement, 0);
    EXPECT_FLOAT_EQ(player->money, player::kMaxMoney);
    EXPECT_FLOAT_EQ(player->moveSpeed, player::kMaxMoveSpeed);
    EXPECT_FLOAT_EQ(player->musicVolum, 0.0f);
    EXPECT_FLOAT_EQ(player->soundVolum, player::kMaxVolume);
    // The empty search text matches whatever line there is, so this counts all warnings. Five
    // corrected fields share a single one.
    EXPECT_EQ(CountLines(log, "", LogLevel::Warning), 1) << testing::PrintToString(LineTexts(log));
    EXPECT_TRUE(HasLine(log, "musicVolum -5 -> 0")) << testing::PrintToString(LineTexts(log));
    // The settings screen reads the same file next: no second warning.
    ASSERT_TRUE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value());
    EXPECT_EQ(CountLines(log, "", LogLevel::Warning), 1);
    // Written back in range, the record loads without a word.
    SaveManage::SaveByJson("userMes.os", *player);
    // Clearing the log first means that the final check sees only what loading the corrected
    // record says.
    log.Clear();
    ASSERT_TRUE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value());
    EXPECT_TRUE(log.Lines().empty());

    // The lowest level number there is would overflow the unlock rule's "number - 1".
    WriteFile("LevelSave.os", R"({"levels":[{"level":0,"gread":1},)"
                              R"({"level":-2147483648,"gread":2147483647,"value":-1,"deadLine":1e30}]})");
    auto list = SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->levels.size(), 2u);
    // The second entry carries the bad numbers; the first is a good neighbour whose grade must
    // survive.
    const Level::Level& bad = *list->levels[1];
    EXPECT_EQ(bad.level, 1) << "an entry's number is its place in the list";
    EXPECT_EQ(bad.gread, Level::kMaxGrade);
    EXPECT_FLOAT_EQ(bad.value, 0.0f);
    EXPECT_FLOAT_EQ(bad.deadLine, Level::kMaxDeadLine);
    EXPECT_EQ(list->levels[0]->gread, 1);
    // The level number is corrected in two steps. The range check first lifts -2147483648 to 0,
    // then the numbering by place turns that 0 into 1, the entry's index in the list.
    EXPECT_TRUE(HasLine(
        log, "levels[1].level -2147483648 -> 0, levels[1].value -1 -> 0.0, levels[1].gread 2147483647 -> 3"))
        << testing::PrintToString(LineTexts(log));
    EXPECT_TRUE(HasLine(log, "levels[1].level 0 -> 1")) << testing::PrintToString(LineTexts(log));
    EXPECT_EQ(CountLines(log, "", LogLevel::Warning), 1);

    // The level list runs the unlock rule and sums the grades over that file.
    RegisterContent();
    // Loading the scene reads the same file through the game's own path, so the corrected numbers
    // have to be good enough for it and not only for the checks above.
    ASSERT_TRUE(engine.LoadSceneNow("SelectGame"));
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SelectGame");
}

TEST_F(SaveBadInputTest, APartialPlayerFileGivesTheMissingSettingsTheirFirstStartValues) {
    // Only two keys are present, and both must keep the values from the file while the other
    // settings are filled in.
    WriteFile("userMes.os", R"({"achievement":3,"isFirstPlayRay":false})");
    auto player = SaveManage::LoadFromJson<player::Player>("userMes.os");
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->achievement, 3);
    EXPECT_FALSE(player->isFirstPlayRay);
    EXPECT_TRUE(player->isFirstChangeCam);
    // The expected values are the first-start constants. A default-constructed Player holds
    // volumes of 0 and a frame rate of 0, which would leave a player with a partial file in
    // silence.
    EXPECT_FLOAT_EQ(player->musicVolum, player::kFirstVolume);
    EXPECT_FLOAT_EQ(player->soundVolum, player::kFirstVolume);
    EXPECT_FLOAT_EQ(player->moveSpeed, player::kFirstMoveSpeed);
    EXPECT_EQ(player->frameNum, player::kFirstFrameRate);
}

TEST_F(SaveBadInputTest, ADeeplyNestedSaveIsPutAsideAndTheGameStarts) {
    // 100000 open brackets would exhaust the stack of a parser that recurses without a limit. They
    // sit under an unknown key between two good ones, so the depth is the only thing wrong with
    // the text.
    const std::string deep =
        R"({"achievement":1,"x":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"money":2})";
    WriteFile("userMes.os", deep);
    WriteFile("LevelSave.os", R"({"levels":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
    RegisterContent();
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
    // The copy must match the damaged text byte for byte, so nothing of the player's data is lost
    // when the game writes a new save.
    EXPECT_EQ(FileText("userMes.os.damaged"), deep);
    EXPECT_FALSE(SaveManage::FileExsit("userMes.os.damaged.1")) << "the same damage is kept once";
    // The level list reads the catalogue, puts the damaged one aside and shows the authored one.
    ASSERT_TRUE(engine.LoadSceneNow("SelectGame"));
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SelectGame");
    EXPECT_TRUE(SaveManage::FileExsit("LevelSave.os.damaged"));
}

TEST_F(SaveBadInputTest, TheLastThreeDamagedCopiesAreKeptAndStartingOverRemovesThemAll) {
    // Each round writes different text, so each counts as new damage. The newest copy takes the
    // plain .damaged name and older ones move up a number: after four rounds 3, 2 and 1 are left
    // and 0 has dropped out.
    for (int i = 0; i < 4; ++i) {
        WriteFile("userMes.os", "{broken " + std::to_string(i));
        EXPECT_FALSE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value());
    }
    EXPECT_EQ(FileText("userMes.os.damaged"), "{broken 3");
    EXPECT_EQ(FileText("userMes.os.damaged.1"), "{broken 2");
    EXPECT_EQ(FileText("userMes.os.damaged.2"), "{broken 1");
    EXPECT_FALSE(SaveManage::FileExsit("userMes.os.damaged.3"));

    // Starting over must also clear a temporary file that a killed process left. The level save is
    // there to show that other records are not touched.
    WriteFile("userMes.os.tmp-999999-4", "left by a killed save");
    WriteFile("LevelSave.os", "{}");
    SaveManage::DeleteWithCopies("userMes.os");
    EXPECT_EQ(Storage::FileNames(), std::vector<std::string>{"LevelSave.os"});
}

TEST_F(SaveBadInputTest, AFolderThatCannotBeWrittenIsFoundAtStartAndToldOnce) {
    const std::string file = AFile();
    // Two ways to fail: the data folder's own path is a plain file, or its parent is one, so that
    // the folder cannot be created below it.
    for (const std::string& dir : {file, file + "/data"}) {
        Storage::SetDataDir(dir);
        std::string why;
        EXPECT_FALSE(SaveManage::PrepareDataFolder(why)) << dir;
        EXPECT_NE(why.find(dir), std::string::npos) << why;
        // Taking the notice also empties it, so the second call returns an empty text and the
        // message cannot be shown twice.
        EXPECT_EQ(SaveManage::TakeNotice(), SaveManage::kCannotSaveNotice);
        EXPECT_EQ(SaveManage::TakeNotice(), "");
        LogCapture quiet;
        SaveManage::SaveByJson("userMes.os", player::Player{});
        EXPECT_EQ(SaveManage::TakeNotice(), "") << "the player knows already";

        std::ostringstream out, err;
        // The command must refuse the same folder with exit code 2, a single line on the error
        // stream and nothing on standard output.
        EXPECT_EQ(RunSimCommand({"--scene", "Sandbox", "--data-dir", dir, "--seconds", "0.1"}, out, err), 2);
        const std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot be"), std::string::npos) << said;
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(SaveBadInputTest, ASaveThatFailsLaterIsToldOnceOnTheBanner) {
    std::string why;
    // The folder works at first and no notice is waiting, so whatever the banner shows later comes
    // from the failed save.
    ASSERT_TRUE(SaveManage::PrepareDataFolder(why)) << why;
    EXPECT_EQ(SaveManage::TakeNotice(), "");
    BuildSaveNotice();
    SaveNotice* notice = SaveNotice::Instance.get();
    ASSERT_NE(notice, nullptr);
    Frames(1);
    EXPECT_FALSE(notice->panel->activeSelf());

    // The folder goes away under the game and a file takes its place.
    std::filesystem::remove_all(root + "/data");
    // A plain file under the folder's name keeps the folder from being created again. Unlike
    // removed write permission, this also stops a process running as root.
    std::ofstream(root + "/data") << "in the way";
    LogCapture log;
    SaveManage::SaveByJson("userMes.os", player::Player{});
    // The second failure in a row must not add a second notice.
    SaveManage::SaveByJson("LevelSave.os", Level::LevelList{});
    EXPECT_TRUE(HasLine(log, "Cannot create the folder", LogLevel::Error));
    Frames(1);
    EXPECT_TRUE(notice->panel->activeSelf());
    EXPECT_EQ(notice->message->text, SaveManage::kSaveFailedNotice);
    // Converts the banner's display time to frames at 60 per second, plus two to get past the end.
    // With seconds at 5 this would be 302 frames.
    Frames(static_cast<int>(notice->seconds * 60) + 2);
    EXPECT_FALSE(notice->panel->activeSelf());
    SaveManage::SaveByJson("userMes.os", player::Player{});
    Frames(1);
    EXPECT_FALSE(notice->panel->activeSelf()) << "told once";
    // The file has to go before TearDown, which prepares the data folder at this path. Left in
    // place it would make that fail and leave a notice for the next test.
    std::filesystem::remove(root + "/data");
}
} // namespace
