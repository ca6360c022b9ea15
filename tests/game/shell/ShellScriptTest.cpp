// The shell played through the sim command as a player would: taps on the
// screens, and the saves that are left in the data folder.
#include "app/SimCommand.h"
#include "content/shell/LevelCatalogue.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Json.h"
#include "engine/io/Storage.h"
#include "engine/ui/Button.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/PlayerManage/Player.h"
#include "game/SaveManage/SaveManage.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {
class ShellScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/dotcat-shellrun-XXXXXX";
        dir = mkdtemp(pattern);
        Storage::SetDataDir(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Sim(const std::string& scene, const std::string& script, std::string& out) {
        std::ostringstream o, e;
        const int code = RunSimCommand({"--scene", scene, "--script",
                                        std::string(DOTCAT_SOURCE_DIR) + "/tests/scripts/" + script,
                                        "--data-dir", dir, "--trace", "log"},
                                       o, e);
        out = o.str() + e.str();
        return code;
    }
    Level::LevelList SavedCatalogue() const {
        Storage::SetDataDir(dir);
        auto list = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
        EXPECT_TRUE(list.has_value());
        return list ? *list : Level::LevelList{};
    }
    std::string dir;
};

TEST_F(ShellScriptTest, TapsThroughTheMenusAndBuysALevelWithEnoughStars) {
    // A player who has finished the first five levels with three stars each. The
    // level for sale is played in a scene of this test's own, so the run does not
    // depend on which level scenes are built yet: a course with one way back.
    Level::LevelList played;
    played.levels = LevelCatalogue();
    for (int i = 0; i < 5; ++i)
        played.levels[static_cast<size_t>(i)]->gread = 3;
    played.levels[5]->levelName = "ShellTestCourse";
    Save::SaveManage::SaveByJson("LevelSave.os", played);
    SceneManager::RegisterScene("ShellTestCourse", [](Scene&) {
        GameObject* canvas = ShellUi::MakeCanvas("UICanvas", 0);
        ShellUi::TextButton("back", canvas, "返回", {0, 0}, {400, 160}, 60)->onClick.AddListener([] {
            SceneManager::LoadScene("SelectGame");
        });
    });

    std::string log;
    ASSERT_EQ(Sim("Start", "shell_buy_level.json", log), 0) << log;
    EXPECT_NE(log.find("\"scene\":\"Start\""), std::string::npos) << log;
    EXPECT_NE(log.find("Bought level 5"), std::string::npos) << log;

    Level::LevelList saved = SavedCatalogue();
    ASSERT_EQ(saved.levels.size(), 10u);
    const Level::Level& car = *saved.levels[5];
    EXPECT_FALSE(car.isPurchased) << "bought with 15 stars for 6";
    EXPECT_FALSE(car.isLocked);
    EXPECT_EQ(car.gread, -1) << "the stand-in course has no level script to grade it";
    EXPECT_TRUE(saved.levels[6]->isLocked) << "the stage opens once the car course has been graded";
    EXPECT_TRUE(saved.levels[6]->isPurchased);
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(saved.levels[static_cast<size_t>(i)]->isLocked) << i;

    auto player = Save::SaveManage::LoadFromJson<player::Player>("userMes.os");
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->achievement, 15);
    EXPECT_EQ(player->frameNum, 60);
    EXPECT_FALSE(std::filesystem::exists(dir + "/LevelSave.os.tmp"));
}
} // namespace
