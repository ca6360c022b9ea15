/*
 * Checks how values become text and how text reaches the disk. The first tests cover floats, key
 * order and malformed JSON without touching files. The StorageTest ones each work in a temporary
 * folder of their own, which TearDown removes. They use the hook that Storage calls just before
 * its rename to look at the folder mid-write, or to end a forked process there, and so show that a
 * reader finds either the old file or the new one.
 */
#include "engine/io/Json.h"
#include "engine/io/Storage.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X characters.
        char pattern[] = "/tmp/dotcat-storage-XXXXXX";
        dir = mkdtemp(pattern);
        Storage::SetDataDir(dir + "/data");
    }
    void TearDown() override {
        // The hook belongs to Storage and not to the fixture, so one left behind would run in the
        // next test, possibly with references to locals that are gone.
        Storage::SetBeforeRenameHook(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};
} // namespace

TEST(FloatTextTest, ShortestTextThatReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},
                          {1.0f, "1"},
                          {-2.25f, "-2.25"},
                          {0.0f, "0"},
                          {1.5e-7f, "1.5e-07"},
                          {123456.7f, "123456.7"},
                          {3.4028235e38f, "3.4028235e+38"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text);
        EXPECT_EQ(std::strtof(FloatText(c.value).c_str(), nullptr), c.value);
    }
    Json j;
    j["speed"] = JsonFloat(0.1f);
    j["volume"] = JsonFloat(0.7f);
    // Widened to double, 0.1f is 0.10000000149011612; JsonFloat has to keep that tail out of the
    // file.
    EXPECT_EQ(j.dump(), R"({"speed":0.1,"volume":0.7})");
}

TEST(JsonTest, KeysKeepTheOrderTheyWereWrittenIn) {
    Json j;
    j["zeta"] = 1;
    j["alpha"] = Json::array();
    j["mid"] = {{"b", 2}, {"a", 1}};
    const std::string text = j.dump();
    // Sorted keys would put alpha first and, inside mid, a before b, so this text shows that
    // neither level is sorted.
    EXPECT_EQ(text, R"({"zeta":1,"alpha":[],"mid":{"b":2,"a":1}})");
    Json back;
    ASSERT_TRUE(TryParseJson(text, back));
    EXPECT_EQ(back.dump(), text);
}

TEST(JsonTest, MalformedTextIsRefusedWithoutThrowing) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "\xff\xfe"}) {
        // A value to lose: a refused parse must leave the caller's old one in place.
        Json out = 5;
        EXPECT_FALSE(TryParseJson(bad, out)) << bad;
        EXPECT_EQ(out, 5);
    }
}

TEST_F(StorageTest, WritesAndReadsWholeFilesInTheDataFolder) {
    const std::string path = Storage::PathFor("userMes.os");
    EXPECT_EQ(path, dir + "/data/userMes.os");
    EXPECT_FALSE(Storage::Exists(path));
    ASSERT_TRUE(Storage::WriteTextAtomic(path, "{\"a\":1}"));
    std::string text;
    ASSERT_TRUE(Storage::ReadText(path, text));
    EXPECT_EQ(text, "{\"a\":1}");
    EXPECT_FALSE(Storage::Exists(path + ".tmp"));
    EXPECT_TRUE(Storage::Delete(path));
    EXPECT_FALSE(Storage::ReadText(path, text));
}

TEST_F(StorageTest, FileNamesCannotLeaveTheFolder) {
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"})
        EXPECT_EQ(Storage::PathFor(name), "") << name;
    // The empty path is what a refused name yields, so a write through it must fail and not land
    // somewhere.
    EXPECT_FALSE(Storage::WriteTextAtomic("", "x"));
}

TEST_F(StorageTest, AProcessKilledBeforeTheRenameLeavesTheOldFile) {
    const std::string path = Storage::PathFor("LevelSave.os");
    ASSERT_TRUE(Storage::WriteTextAtomic(path, "old complete text"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, so only the child has the hook. _exit ends it on the spot, without
        // the test framework's cleanup, which would otherwise run twice.
        Storage::SetBeforeRenameHook([] { _exit(42); });
        Storage::WriteTextAtomic(path, "new text that never lands");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 42 shows that the child died at the hook; 0 would mean that the write went through.
    EXPECT_EQ(WEXITSTATUS(status), 42);
    std::string text;
    ASSERT_TRUE(Storage::ReadText(path, text));
    EXPECT_EQ(text, "old complete text");
    // The next write replaces the stale temporary file as well.
    ASSERT_TRUE(Storage::WriteTextAtomic(path, "newer"));
    ASSERT_TRUE(Storage::ReadText(path, text));
    EXPECT_EQ(text, "newer");
}

TEST_F(StorageTest, EveryWriteUsesATemporaryFileOfItsOwnAndLeftoversOfDeadProcessesGo) {
    const std::string path = Storage::PathFor("userMes.os");
    std::vector<std::vector<std::string>> during;
    Storage::SetBeforeRenameHook([&] { during.push_back(Storage::FileNames()); });
    ASSERT_TRUE(Storage::WriteTextAtomic(path, "one"));
    ASSERT_TRUE(Storage::WriteTextAtomic(path, "two"));
    Storage::SetBeforeRenameHook(nullptr);
    ASSERT_EQ(during.size(), 2u);
    ASSERT_EQ(during[0].size(), 1u);
    // The second write finds the finished file beside its own temporary one. The names come
    // sorted, the plain name before the longer one, hence index 1 below.
    ASSERT_EQ(during[1].size(), 2u);
    const std::string firstTemp = during[0][0], secondTemp = during[1][1];
    EXPECT_TRUE(Storage::IsTemporaryOf(firstTemp, "userMes.os")) << firstTemp;
    EXPECT_TRUE(Storage::IsTemporaryOf(secondTemp, "userMes.os")) << secondTemp;
    EXPECT_NE(firstTemp, secondTemp);
    EXPECT_EQ(Storage::FileNames(), std::vector<std::string>{"userMes.os"});

    // A process that died mid-write, one still running, the old fixed name, a stranger's file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    // Besides waiting, this reaps the child; until then its process id would still be in use.
    waitpid(child, nullptr, 0);
    const std::string dead = "userMes.os.tmp-" + std::to_string(child) + "-7";
    // The parent of the test process stands in for another program still at work.
    const std::string running = "LevelSave.os.tmp-" + std::to_string(getppid()) + "-1";
    for (const std::string& name :
         {dead, running, std::string("LevelSave.os.tmp"), std::string("notes.tmp-x")})
        ASSERT_TRUE(Storage::WriteTextAtomic(Storage::PathFor(name), "x")) << name;
    // The dead process's file and the one with the old fixed name go. The running process's file
    // stays, and so does notes.tmp-x, which does not have the form of a temporary name.
    EXPECT_EQ(Storage::RemoveStaleTemporaries(), 2);
    EXPECT_EQ(Storage::FileNames(), (std::vector<std::string>{running, "notes.tmp-x", "userMes.os"}));
}

TEST_F(StorageTest, AFolderThatCannotHoldFilesFailsTheWritableCheck) {
    std::string why;
    EXPECT_TRUE(Storage::CheckWritable(why)) << why;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/data")) << "made when missing";
    // A plain file where a folder is needed blocks both paths below, even for a user whom
    // permissions would not stop.
    std::ofstream(dir + "/file") << "x";
    for (const std::string& bad : {dir + "/file", dir + "/file/data"}) {
        Storage::SetDataDir(bad);
        EXPECT_FALSE(Storage::CheckWritable(why)) << bad;
        EXPECT_NE(why.find(bad), std::string::npos) << why;
        EXPECT_FALSE(Storage::WriteTextAtomic(Storage::PathFor("userMes.os"), "x"));
    }
}
