/*
 * Checks the basic contract of SaveManage on real files: what loading gives for missing and
 * damaged text, what saving writes, and what deleting and odd names do. Tests put raw text into
 * the folder with the fixture's helpers and then go through SaveManage, or save a record and read
 * the raw text back. A failed load is an empty optional and not an exception.
 */
#include "game/SaveManage/SaveManage.h"
#include "engine/core/Log.h"
#include "game/PlayerManage/Player.h"
#include "tests/game/shell/SaveFolder.h"

using Save::SaveManage;

namespace {
using SaveManageTest = SaveFolderTest;

TEST_F(SaveManageTest, MissingFileGivesNoRecordAndLogsNothing) {
    LogCapture log;
    EXPECT_FALSE(SaveManage::FileExsit("userMes.os"));
    EXPECT_FALSE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value());
    // A missing file is the normal first start, so it must stay silent, unlike a damaged one.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManageTest, TextThatIsNotTheRecordGivesNoRecord) {
    // Covers text that does not parse, valid JSON that is not an object, and objects with a value
    // of the wrong type. Types are strict: 1 is not accepted for a bool, nor 60.5 for a whole
    // number. The last entry is cut off after good values, and those must not come back as half a
    // record.
    const char* damaged[] = {"",
                             "{",
                             "null",
                             "[1,2]",
                             "\"text\"",
                             R"({"achievement":"three"})",
                             R"({"money":true})",
                             R"({"isFirstPlayRay":1})",
                             R"({"frameNum":60.5})",
                             "{\"achievement\":3,\"money\":1"};
    for (const char* text : damaged) {
        WriteFile("userMes.os", text);
        EXPECT_FALSE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value()) << text;
    }
}

TEST_F(SaveManageTest, AnUnreadableSaveIsCopiedAsideBeforeItIsWrittenOver) {
    struct Case {
        const char* text;
        bool kept;
    };
    const Case cases[] = {{"{\"achievement\":3,\"money\":1", true}, // cut off mid-write by another tool
                          {R"({"achievement":"three"})", true},     // parses, but is not the record
                          {"", false},                              // nothing to keep
                          {" \n", false}};
    for (const Case& c : cases) {
        // Removes the copy from the case before, so that the check below speaks for this case
        // alone.
        SaveManage::DeleteSaveFile("userMes.os.damaged");
        WriteFile("userMes.os", c.text);
        LogCapture log;
        EXPECT_FALSE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value());
        EXPECT_EQ(SaveManage::FileExsit("userMes.os.damaged"), c.kept) << c.text;
        // The warning has to name the copy, and it must be absent when there was nothing worth
        // keeping.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "userMes.os.damaged"), c.kept) << c.text;
        if (c.kept) {
            EXPECT_EQ(FileText("userMes.os.damaged"), c.text);
        }
        // The game's next save replaces the file; the copy stays.
        SaveManage::SaveByJson("userMes.os", player::Player{});
        EXPECT_TRUE(SaveManage::LoadFromJson<player::Player>("userMes.os").has_value());
        if (c.kept) {
            EXPECT_EQ(FileText("userMes.os.damaged"), c.text);
        }
    }
}

TEST_F(SaveManageTest, SavingTwiceReplacesTheWholeContent) {
    player::Player p;
    p.achievement = 7;
    SaveManage::SaveByJson("userMes.os", p);
    p.achievement = 2;
    SaveManage::SaveByJson("userMes.os", p);
    // Comparing the whole text fixes the key order and number format, and shows that nothing of
    // the first save with 7 is left. Apart from achievement, these are the values of a freshly
    // constructed Player.
    EXPECT_EQ(
        FileText("userMes.os"),
        R"({"achievement":2,"money":0.0,"isFirstPlayRay":true,"isFirstChangeCam":true,)"
        R"("isFirstChangeAttention":true,"moveSpeed":0.1,"musicVolum":0.0,"soundVolum":0.0,"frameNum":0})");
    EXPECT_FALSE(Storage::Exists(Storage::PathFor("userMes.os") + ".tmp"));
}

TEST_F(SaveManageTest, DeletingRemovesTheFileAndAMissingOneIsNoError) {
    LogCapture log;
    // Build.os was never written, so this is the delete that finds no file.
    SaveManage::DeleteSaveFile("Build.os");
    SaveManage::SaveByJson("userMes.os", player::Player{});
    ASSERT_TRUE(SaveManage::FileExsit("userMes.os"));
    SaveManage::DeleteSaveFile("userMes.os");
    EXPECT_FALSE(SaveManage::FileExsit("userMes.os"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManageTest, NamesThatLeaveTheDataFolderAreNeitherWrittenNorRead) {
    // With the data folder at root/data, this name would end up as root/userMes.os. That is still
    // inside the temporary folder, so even a failing test leaves nothing behind.
    SaveManage::SaveByJson("../userMes.os", player::Player{});
    EXPECT_FALSE(std::filesystem::exists(root + "/userMes.os"));
    EXPECT_FALSE(SaveManage::FileExsit("../userMes.os"));
    EXPECT_FALSE(SaveManage::LoadFromJson<player::Player>("../userMes.os").has_value());
}
} // namespace
