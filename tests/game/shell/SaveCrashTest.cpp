// A process killed in the middle of a save never leaves a save that fails to load.
#include "content/shell/LevelCatalogue.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/shell/SaveFolder.h"
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using SaveCrashTest = SaveFolderTest;

// Gives the same grade to each level, so that a file mixed from two saves would show up as
// differing grades.
Level::LevelList Catalogue(int grade) {
    Level::LevelList list;
    list.levels = LevelCatalogue();
    for (auto& l : list.levels)
        l->gread = grade;
    return list;
}

TEST_F(SaveCrashTest, DyingBetweenWriteAndRenameKeepsTheOldSave) {
    Save::SaveManage::SaveByJson("LevelSave.os", Catalogue(1));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook runs when the new text has been written but has not yet replaced the old file.
        // SIGKILL cannot be caught, so no clean-up code gets a chance to help.
        Storage::SetBeforeRenameHook([] { raise(SIGKILL); });
        Save::SaveManage::SaveByJson("LevelSave.os", Catalogue(2));
        // Leaves without running destructors or the rest of the test, as the child must not reach
        // the TearDown that deletes the parent's folder.
        _exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child died by the signal. A child that finished its save would have exited
    // with 0.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto loaded = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->levels.size(), 10u);
    EXPECT_EQ(loaded->levels[3]->gread, 1);
}

TEST_F(SaveCrashTest, KillingASavingProcessAtAnyMomentLeavesALoadableSave) {
    Save::SaveManage::SaveByJson("LevelSave.os", Catalogue(0));
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves without pause until the parent kills the process, so the kill can land at
            // different points of a save.
            for (int grade = 0;; grade = (grade + 1) % 4)
                Save::SaveManage::SaveByJson("LevelSave.os", Catalogue(grade));
        }
        // Spreads the delays between 200 and just under 3200 microseconds. Round 0 waits 200,
        // round 21 waits 3077, and round 22 wraps round to 214.
        usleep(static_cast<useconds_t>(200 + round * 137 % 3000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        auto loaded = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
        ASSERT_TRUE(loaded.has_value()) << "round " << round;
        ASSERT_EQ(loaded->levels.size(), 10u) << "round " << round;
        // Which save won is left open; the grades only have to agree with one another.
        const int grade = loaded->levels[0]->gread;
        for (const auto& l : loaded->levels)
            EXPECT_EQ(l->gread, grade) << "one save, not two halves";
    }
}
} // namespace
