/*
 * Checks the component that owns the player's record: when it writes userMes.os, when it reads it
 * back and which changes stay in memory. The tests add the component, change the record directly
 * or through its setters, and compare it with the file. The setters differ: a money change that is
 * accepted is saved at once, while an achievement change waits for SavePlayerMes. One owner
 * survives scene loads, and the later tests rely on its record being refreshed from the file.
 */
#include "game/PlayerManage/PlayerManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/shell/SaveFolder.h"
#include <limits>

using player::Player;
using player::PlayerManage;

namespace {
class PlayerManageTest : public SaveFolderTest {
protected:
    // No frame is stepped, so the tests see what adding the component does at once, which includes
    // writing the first file.
    PlayerManage* MakeOwner() {
        GameObject* go = GameObject::Create("PlayerManage");
        auto* pm = go->AddComponent<PlayerManage>();
        return pm;
    }
    std::optional<Player> Saved() { return Save::SaveManage::LoadFromJson<Player>(PlayerManage::FILE_NAME); }
};

TEST_F(PlayerManageTest, FirstStartWritesTheConstructionValues) {
    MakeOwner();
    // The whole text is compared, so key order and number format matter: moveSpeed has to appear
    // as 0.1 and not as the longer decimal that its float turns into when widened to double.
    EXPECT_EQ(
        FileText("userMes.os"),
        R"({"achievement":0,"money":0.0,"isFirstPlayRay":true,"isFirstChangeCam":true,)"
        R"("isFirstChangeAttention":true,"moveSpeed":0.1,"musicVolum":0.0,"soundVolum":0.0,"frameNum":0})");
}

TEST_F(PlayerManageTest, SetMoneyRefusesAChangeBelowZeroAndSavesOtherwise) {
    PlayerManage* pm = MakeOwner();
    pm->player.money = 3;
    pm->SavePlayerMes();
    // The record was changed directly, so the figure behind money() has to be brought up to date
    // by hand.
    pm->RefashMoney();

    // With the file gone, its absence after the call proves that nothing was written.
    Storage::Delete(Storage::PathFor("userMes.os"));
    // The argument is a change and not a new balance: 3 - 5 would be -2 and is refused, while 3 -
    // 3 = 0 further down is still allowed.
    pm->SetMoney(-5);
    EXPECT_EQ(pm->player.money, 3.0f);
    EXPECT_EQ(pm->money(), 3.0f);
    EXPECT_FALSE(Save::SaveManage::FileExsit("userMes.os")) << "a refused change writes nothing";

    pm->SetMoney(-3);
    EXPECT_EQ(pm->player.money, 0.0f);
    ASSERT_TRUE(Saved().has_value());
    EXPECT_EQ(Saved()->money, 0.0f);

    // A sum with NaN is NaN, and NaN < 0 is false, so a plain check for a negative result would
    // let it through.
    pm->SetMoney(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(pm->player.money, 0.0f);
}

TEST_F(PlayerManageTest, AchievementChangesStayInMemory) {
    PlayerManage* pm = MakeOwner();
    pm->SetAchievement(4);
    pm->SetAchievement(-1);
    EXPECT_EQ(pm->player.achievement, 3);
    // The file still holds the 0 written at the first start, although the record has reached 4 - 1
    // = 3.
    EXPECT_EQ(Saved()->achievement, 0);
    pm->player.achievement = 9;
    pm->RefashAchievement();
    EXPECT_EQ(pm->achievementCount(), 9);
}

TEST_F(PlayerManageTest, ASceneWithItsOwnOwnerRestoresTheSavedRecord) {
    SceneManager::RegisterScene("PlayerManageTest.Owner", [](Scene&) {
        GameObject::Create("PlayerManage")->AddComponent<PlayerManage>();
    });
    engine.LoadSceneNow("PlayerManageTest.Owner");
    Frames(1);
    PlayerManage* survivor = PlayerManage::instance.get();
    ASSERT_NE(survivor, nullptr);
    // Changed in memory only and not saved, so the file still holds the starting values.
    survivor->player.money = 42;
    survivor->player.isFirstChangeCam = false;

    SceneManager::LoadScene("PlayerManageTest.Owner");
    Frames(2);
    EXPECT_EQ(PlayerManage::instance.get(), survivor);
    // The second owner gives way, but its arrival makes the survivor take the saved record, which
    // drops the unsaved 42.
    EXPECT_EQ(survivor->player.money, 0.0f);
    EXPECT_TRUE(survivor->player.isFirstChangeCam);
    EXPECT_EQ(FindObjectsOfType<PlayerManage>().size(), 1u);
}

TEST_F(PlayerManageTest, EveryFieldSurvivesASaveAndALoad) {
    PlayerManage* pm = MakeOwner();
    Player p;
    p.achievement = 27;
    p.money = 12.5f;
    p.isFirstPlayRay = false;
    p.isFirstChangeCam = true;
    p.isFirstChangeAttention = false;
    p.moveSpeed = 0.7f;
    p.musicVolum = 0.3f;
    p.soundVolum = 0.9f;
    p.frameNum = 90;
    pm->player = p;
    pm->SavePlayerMes();
    // Resetting the record first means that the values compared below must have come from the
    // file.
    pm->player = Player{};
    pm->LoadPlayerMes();
    EXPECT_EQ(player::ToJson(pm->player).dump(), player::ToJson(p).dump());
    // Loading also updates the achievement count, with no separate refresh call.
    EXPECT_EQ(pm->achievementCount(), 27);
}

TEST_F(PlayerManageTest, ReleasingDDeletesTheFileButNotTheRecord) {
    PlayerManage* pm = MakeOwner();
    pm->player.achievement = 4;
    Input::Instance().KeyDown(KeyCode::D);
    Frames(1);
    EXPECT_TRUE(Save::SaveManage::FileExsit("userMes.os")) << "on release, not on press";
    Input::Instance().KeyUp(KeyCode::D);
    Frames(1);
    EXPECT_FALSE(Save::SaveManage::FileExsit("userMes.os"));
    EXPECT_EQ(pm->player.achievement, 4);
    // The record outlived its file, so a save is enough to create the file again.
    pm->SavePlayerMes();
    EXPECT_EQ(Saved()->achievement, 4);
}

TEST_F(PlayerManageTest, ADamagedFileKeepsTheRecordInMemory) {
    PlayerManage* pm = MakeOwner();
    pm->player.achievement = 5;
    // The text breaks off before the value, so it cannot be parsed, and the load must leave the 5
    // alone instead of falling back to a default record.
    WriteFile("userMes.os", "{\"achievement\":");
    pm->LoadPlayerMes();
    EXPECT_EQ(pm->player.achievement, 5);
}
} // namespace
