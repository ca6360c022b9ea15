// The start screen as the game builds it ("Start").
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/GameManage/GameManage.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/GameManage/LevelManage/LevelManage.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/SaveManage/SaveManage.h"
#include "game/UIManage/LoadingOverlay.h"
#include "tests/game/LogLines.h"
#include "tests/game/shell/SaveFolder.h"

namespace {
// Plays the start screen from a tap to the scene that follows it. SetUp registers the content,
// loads Start and finds its GameManage; a test then asks for a switch, by a call or a button
// press, lets the exit animation run out in simulated frames and looks at the active scene.
// Whether a catalogue has been saved decides where FirstStart leads, so a test that needs one
// saves it before the tap.
class StartFlowTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        RegisterContent();
        // The first level's own scene comes with the level display; a bare room
        // stands in where it is not built.
        if (!SceneManager::IsRegistered("NeedCat"))
            SceneManager::RegisterScene("NeedCat", [](Scene&) { GameObject::Create("Room"); });
        // lastName is static and outlives a test, so a name left by an earlier one could pass for
        // this run's.
        Level::LevelManage::lastName.clear();
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        Frames(2);
        manage = FindObjectOfType<GameManage>();
        // A fatal failure in SetUp keeps the test body from running, so the bodies use manage
        // without a null check.
        ASSERT_NE(manage, nullptr);
    }
    // Rounds to the nearest whole frame at 60 a second: 0.7 gives 42 frames, 0.59 gives 35.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Counts exact matches, since Find would show that an object exists but not that there are
    // two.
    int Named(const std::string& name) {
        int n = 0;
        for (GameObject* go : AllGameObjects(true))
            n += go->name == name ? 1 : 0;
        return n;
    }
    // Belongs to the Start scene, so no test reads it once another scene has replaced that one.
    GameManage* manage = nullptr;
};

TEST_F(StartFlowTest, TheFirstStartRunsTheFirstLevelOnce) {
    ASSERT_FALSE(Save::SaveManage::FileExsit("LevelSave.os"));
    manage->FirstStart();
    manage->FirstStart(); // a second tap during the exit animation
    EXPECT_TRUE(manage->isFirstGame);
    Seconds(0.7f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "NeedCat");
    EXPECT_EQ(Named("NeedCat"), 1);
    auto runs = FindObjectsOfType<EventCondition::CurrentLevelManage>();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_NE(runs[0]->levelInfo, nullptr);
    // The run carries a copy: what the level does to its record (a restart
    // clears the grade) stays out of the catalogue until the merge on return.
    const Level::LevelPtr& catalogued = Level::LevelInfo::instance->levels.front();
    EXPECT_NE(runs[0]->levelInfo, catalogued);
    EXPECT_EQ(runs[0]->levelInfo->levelName, catalogued->levelName);
    runs[0]->levelInfo->gread = 3;
    EXPECT_EQ(catalogued->gread, -1);
    Frames(1);
    EXPECT_EQ(Level::LevelManage::lastName, "NeedCat");
    EXPECT_TRUE(GameObject::Find("firstGame")) << "the overlay covers the load";
}

TEST_F(StartFlowTest, WithASavedCatalogueTheStartButtonOpensTheLevelList) {
    Level::LevelInfo::SaveSetting();
    manage->FirstStart();
    Seconds(0.7f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SelectGame");
    EXPECT_TRUE(FindObjectsOfType<EventCondition::CurrentLevelManage>().empty());
}

TEST_F(StartFlowTest, TheOverlayShowsForOtherScenesAndLeavesOnceTheNewSceneHasDrawn) {
    manage->SwitchScene("SelectGame");
    // 35 frames here and 3 more below pin the switch to between frames 35 and 38 after the call.
    Seconds(0.59f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start") << "the exit animation plays first";
    Seconds(0.05f);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "SelectGame");
    GameObject* overlay = GameObject::Find("firstGame");
    ASSERT_NE(overlay, nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(overlay->GetComponent<LoadingOverlay>()->hiding()) << "the tip stays up long enough to read";
    Seconds(0.8f);
    // Looked up again before the older pointer is used: if the overlay has already gone, the test
    // stops here.
    ASSERT_TRUE(GameObject::Find("firstGame"));
    EXPECT_TRUE(overlay->GetComponent<LoadingOverlay>()->hiding());
    Seconds(1.0f);
    EXPECT_EQ(GameObject::Find("firstGame"), nullptr);
}

TEST_F(StartFlowTest, SwitchingToStartShowsNoOverlay) {
    manage->SwitchScene("Start");
    Seconds(0.7f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
    EXPECT_EQ(GameObject::Find("firstGame"), nullptr);
}

TEST_F(StartFlowTest, ASceneThatDoesNotExistYetIsReportedAndTheScreenStays) {
    // Has to exist before the switch, or the error line would be missed.
    LogCapture log;
    manage->SwitchScene("NoSuchScene");
    Seconds(0.7f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
    EXPECT_TRUE(HasLine(log, "NoSuchScene", LogLevel::Error));
    EXPECT_FALSE(manage->switching());
}

TEST_F(StartFlowTest, TheSelfMadeLevelsButtonOpensTheirList) {
    Button* builds = nullptr;
    for (Button* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name == "BuildSelect") builds = b;
    ASSERT_NE(builds, nullptr);
    // Pressing the button covers its listener too, which a direct SwitchScene call would bypass.
    builds->Press();
    Seconds(0.7f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "BuildSelect");
}
} // namespace
