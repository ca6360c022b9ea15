// The level selection screen as the game builds it ("SelectGame"), with
// catalogues made up for each rule.
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/UI.h"
#include "game/GameManage/LevelManage/LevelButton.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/GameManage/LevelManage/LevelManage.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/shell/SaveFolder.h"

using Level::LevelManage;
using Level::LevelPtr;
using Level::LevelTags;

namespace {
// A gread of -1 marks a level that was not entered yet, and 0 one entered without a star. forSale
// goes into isPurchased, where true means that the level still has to be bought; buying sets it to
// false.
LevelPtr Entry(int index, int gread, bool locked = true, bool forSale = false, float price = 0) {
    auto l = std::make_shared<Level::Level>();
    l->level = index;
    l->levelName = "Room" + std::to_string(index);
    l->standLevelName = "房间" + std::to_string(index);
    l->isLocked = locked;
    l->isPurchased = forSale;
    l->value = price;
    l->gread = gread;
    l->goals = {"目标一", "目标二"};
    l->bans = {"禁止一"};
    l->tags = {LevelTags::有计时, LevelTags::Null};
    return l;
}

class LevelSelectionTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        RegisterContent();
        // The made-up levels have scenes, as the real ones do once they are built.
        for (int i = 0; i < 4; ++i)
            SceneManager::RegisterScene("Room" + std::to_string(i), [](Scene&) {});
        // Both are static and carry a finished run over to the selection screen. Left set by an
        // earlier test, they would make the next screen look for a run to merge.
        LevelManage::lastName.clear();
        LevelManage::isNextLevel = false;
    }
    // Opens the screen with this catalogue in place of the authored one.
    void Open(std::vector<LevelPtr> levels) {
        ASSERT_TRUE(engine.LoadSceneNow("SelectGame"));
        // The catalogue is swapped between the load and the first frame, so that the start-up work
        // done in that frame, such as locks, total and tiles, uses these levels.
        Level::LevelInfo::instance->levels = std::move(levels);
        Frames(1);
        manage = FindObjectOfType<LevelManage>();
        ASSERT_NE(manage, nullptr);
    }
    std::vector<LevelPtr>& Catalogue() { return Level::LevelInfo::instance->levels; }
    // Tiles are found by child position, which follows the order of the catalogue.
    Level::LevelButton* Tile(int i) {
        return manage->content->GetChild(i)->gameObject()->GetComponent<Level::LevelButton>();
    }
    int StarsShown(const std::vector<Ref<GameObject>>& stars) {
        int n = 0;
        for (const auto& s : stars)
            n += s->activeSelf() ? 1 : 0;
        return n;
    }
    // Reads the grade from the file, not from memory. -99 stands for no readable file or an index
    // past the saved list; -1 would not do, as it is a real grade.
    int SavedGread(size_t i) {
        auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
        return saved && i < saved->levels.size() ? saved->levels[i]->gread : -99;
    }
    // A level run on a surviving object, as the level page starts one, past its first frame.
    void StartRun(const std::string& objectName, const LevelPtr& record) {
        GameObject* runObject = GameObject::Create(objectName);
        // The run has to outlive the scene change that follows, because the selection screen
        // collects its result after the load.
        DontDestroyOnLoad(runObject);
        // The record is attached before the frame below, so the run already has it when its first
        // frame comes.
        runObject->AddComponent<EventCondition::CurrentLevelManage>()->levelInfo = record;
        Frames(1);
    }
    // activeSelf reads the object's own switch, so the answer does not depend on whether the page
    // around it is open.
    bool PlayShown() { return manage->playBtn->gameObject()->activeSelf(); }
    bool ReasonShown() { return manage->missInfoText->gameObject()->activeSelf(); }
    LevelManage* manage = nullptr;
};

TEST_F(LevelSelectionTest, TheFirstLevelIsAlwaysOpenAndTheNextOpensOnceItWasEntered) {
    // Level 0 is passed in as locked on purpose: the screen itself has to open it.
    Open({Entry(0, -1, true), Entry(1, -1), Entry(2, -1)});
    EXPECT_FALSE(Catalogue()[0]->isLocked);
    EXPECT_TRUE(Catalogue()[1]->isLocked) << "level 0 was never entered";
    Catalogue()[0]->gread = 0;
    // Save does more than write the file: the locks are worked out again from the new grade, which
    // is why level 1 opens here.
    manage->Save();
    EXPECT_FALSE(Catalogue()[1]->isLocked) << "entered once, even without a star";
    EXPECT_TRUE(Catalogue()[2]->isLocked);
    EXPECT_TRUE(Save::SaveManage::FileExsit("LevelSave.os"));
}

TEST_F(LevelSelectionTest, ALevelAfterOneForSaleStaysLockedUntilThatIsBoughtAndEntered) {
    // Level 1 has a grade of 3 but is still for sale, so a grade alone is not enough to open level
    // 2.
    Open({Entry(0, 3, false), Entry(1, 3, false, true, 3), Entry(2, -1)});
    EXPECT_TRUE(Catalogue()[2]->isLocked) << "level 1 is entered but not bought";
    // Clearing the flag is what buying does. With level 1 bought and entered, the next Save opens
    // level 2.
    Catalogue()[1]->isPurchased = false;
    manage->Save();
    EXPECT_FALSE(Catalogue()[2]->isLocked);
}

TEST_F(LevelSelectionTest, TheAchievementTotalSumsTheGradesAndSkipsNegativeOnes) {
    // The total is 3 + 2 = 5. Adding the -1 of the level not entered would give 4.
    Open({Entry(0, 3, false), Entry(1, -1), Entry(2, 2)});
    EXPECT_EQ(manage->achievement->text, "5");
    EXPECT_EQ(player::PlayerManage::instance->player.achievement, 5);
    // The same total has to reach the label, the player record in memory and the player's file.
    auto saved = Save::SaveManage::LoadFromJson<player::Player>("userMes.os");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->achievement, 5);
}

TEST_F(LevelSelectionTest, ThePageShowsPlayOrTheReasonWhyNot) {
    // play tells whether the button shows, and the reason is expected to show exactly when it does
    // not. An empty reason means that the text is not compared.
    struct Case {
        const char* what;
        bool forSale, locked;
        float price;
        bool play;
        const char* reason;
    };
    // Level 0 has 5 stars, so the total is 5.
    const Case cases[] = {
        {"price equal to the total", true, false, 5, true, ""},
        {"price one more than the total", true, false, 6, false, "业绩不够，还差1颗星\n需要6颗星才能购买"},
        {"price three more than the total", true, false, 8, false, "业绩不够，还差3颗星\n需要8颗星才能购买"},
        {"locked, not for sale", false, true, 0, false, "请完成上一关"},
        {"affordable but locked", true, true, 5, true, "请完成上一关"},
        {"open", false, false, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = Entry(0, 5, false);
        first->isLocked = false;
        // Its grade of -1 adds nothing to the total, so the price is measured against the 5 stars
        // of level 0 alone. A price of 6 is 1 star short, and a price of 8 is 3 short.
        auto level = Entry(1, -1, c.locked, c.forSale, c.price);
        // A locked level stays locked: its predecessor is waiting to be bought.
        if (c.locked) {
            // The lock is worked out again when the screen opens, so setting it on level 1 would
            // not last. Level 0 is put up for sale at 99, and a level after an unbought one stays
            // locked.
            first->isPurchased = true;
            first->value = 99;
        }
        Open({first, level});
        manage->GetLevelInfo(Catalogue()[1]);
        EXPECT_EQ(PlayShown(), c.play);
        // For "affordable but locked" the button shows and the reason is hidden, although its text
        // is already set. The text check below therefore also runs on a hidden label.
        EXPECT_EQ(ReasonShown(), !c.play);
        if (!std::string(c.reason).empty()) {
            EXPECT_EQ(manage->missInfoText->text, c.reason);
        }
    }
}

TEST_F(LevelSelectionTest, ALevelWhoseSceneIsNotBuiltYetSaysComingSoonInsteadOfPlay) {
    auto first = Entry(0, 3, false);
    auto notYet = Entry(1, -1, false);
    // levelName is also the name of the scene to load, and no scene is registered under this one.
    // The level is unlocked and not for sale, so only the scene can hold back the play button.
    notYet->levelName = "NotBuiltYet";
    Open({first, notYet});
    manage->GetLevelInfo(Catalogue()[1]);
    EXPECT_FALSE(PlayShown());
    EXPECT_TRUE(ReasonShown());
    EXPECT_EQ(manage->missInfoText->text, LevelManage::kComingSoonText);
    // The rule follows the scenes: once the scene exists the page offers play.
    SceneManager::RegisterScene("NotBuiltYet", [](Scene&) {});
    // The page has to be filled again: the scene is looked up during GetLevelInfo, so registering
    // it does not change a page already shown.
    manage->GetLevelInfo(Catalogue()[1]);
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(ReasonShown());
}

TEST_F(LevelSelectionTest, TheBanTitleShowsExactlyForLevelsWithBans) {
    auto withBans = Entry(0, 3, false);
    auto without = Entry(1, -1, false);
    without->bans.clear();
    Open({withBans, without});
    // The page must be open because the check below uses activeInHierarchy, which is false while
    // any parent is inactive.
    manage->OpenLevelInfoPage();
    // The title is a sibling of the ban panel and not its child, so clearing the panel's lines
    // does not remove it.
    Transform* title = manage->banPanel->transform()->parent()->Find("BanTitle");
    ASSERT_NE(title, nullptr);
    // Switching back and forth shows that the title returns after being hidden, and not just that
    // it can be hidden once.
    for (int i : {0, 1, 0, 1, 0}) {
        SCOPED_TRACE(i);
        manage->GetLevelInfo(Catalogue()[static_cast<size_t>(i)]);
        Frames(2);
        EXPECT_EQ(title->gameObject()->activeInHierarchy(), i == 0);
    }
}

TEST_F(LevelSelectionTest, PressingPlayOnAnAffordableLockedLevelBuysItAndStays) {
    // Level 0 supplies the 5 stars that pay for level 1 and, being for sale itself, keeps level 1
    // locked. Buying and unlocking can so be told apart.
    auto first = Entry(0, 5, false, true, 99);
    Open({first, Entry(1, -1, true, true, 5)});
    manage->GetLevelInfo(Catalogue()[1]);
    EXPECT_EQ(manage->playBtn->gameObject()->GetComponentInChildren<Text>()->text,
              LevelManage::kBuyAndPlayCaption);
    manage->OpenLevelInfoPage();
    manage->playBtn->Press();
    Frames(1);
    // The purchase is confirmed on the page and kept in the save.
    EXPECT_FALSE(PlayShown());
    EXPECT_TRUE(ReasonShown());
    EXPECT_EQ(manage->missInfoText->text, LevelManage::kBoughtButLockedText);
    auto saved = Save::SaveManage::LoadFromJson<Level::LevelList>("LevelSave.os");
    ASSERT_TRUE(saved.has_value());
    // The flag must be cleared in the file as well as in memory, or the level would be for sale
    // again after the next load.
    EXPECT_FALSE(saved->levels[1]->isPurchased);
    EXPECT_FALSE(Catalogue()[1]->isPurchased);
    EXPECT_TRUE(Catalogue()[1]->isLocked);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SelectGame");
    EXPECT_TRUE(manage->LevelMes->activeSelf());
    // No run object exists, so the press bought the level without starting it.
    EXPECT_TRUE(FindObjectsOfType<EventCondition::CurrentLevelManage>().empty());
}

TEST_F(LevelSelectionTest, ThePageListsGoalAndBanLinesAndTheTags) {
    Open({Entry(0, 2, false)});
    manage->GetLevelInfo(Catalogue()[0]);
    Frames(1);
    Transform* goals = manage->goalPanel->transform();
    Transform* bans = manage->banPanel->transform();
    // The counts are asserted because the GetChild calls below rely on these children being there.
    ASSERT_EQ(goals->childCount(), 2);
    ASSERT_EQ(bans->childCount(), 1);
    EXPECT_EQ(goals->GetChild(0)->gameObject()->name, "Goal0");
    EXPECT_EQ(goals->GetChild(1)->gameObject()->name, "Goal1");
    EXPECT_EQ(bans->GetChild(0)->gameObject()->name, "Ban0");
    Text* line = goals->GetChild(1)->gameObject()->GetComponent<Text>();
    EXPECT_EQ(line->text, "目标二");
    EXPECT_EQ(line->fontSize, 25);
    EXPECT_EQ(line->color, Color(0, 0, 0, 1));
    EXPECT_EQ(StarsShown(manage->star), 2);

    Transform* tags = manage->tagBox->transform();
    // A Null tag still gets its own box, so two tags give two children even though only the first
    // has a caption.
    ASSERT_EQ(tags->childCount(), 2);
    EXPECT_EQ(tags->GetChild(0)->gameObject()->GetComponentInChildren<Text>()->text, "有计时");
    EXPECT_EQ(tags->GetChild(1)->gameObject()->GetComponentInChildren<Text>()->text, "")
        << "Null keeps the template";

    // The page is reused: a second level replaces the lines instead of adding to them.
    manage->GetLevelInfo(Catalogue()[0]);
    // The frame lets the old lines go before they are counted; otherwise old and new ones could be
    // counted together.
    Frames(1);
    EXPECT_EQ(goals->childCount(), 2);
    EXPECT_EQ(tags->childCount(), 2);
}

TEST_F(LevelSelectionTest, PressingDDeletesTheSavedCatalogueButNotTheOneInMemory) {
    Open({Entry(0, 3, false), Entry(1, -1)});
    manage->Save();
    ASSERT_TRUE(Save::SaveManage::FileExsit("LevelSave.os"));
    // The file goes on the press here, before the key is released.
    Input::Instance().KeyDown(KeyCode::D);
    Frames(1);
    EXPECT_FALSE(Save::SaveManage::FileExsit("LevelSave.os"));
    EXPECT_EQ(Catalogue()[0]->gread, 3);
    // Input is shared, so the key is released to keep later tests from starting with D held down.
    Input::Instance().KeyUp(KeyCode::D);
    Frames(1);
}

TEST_F(LevelSelectionTest, GridCellsKeepTheirDesignedSizeUnderAScaledCanvas) {
    // Set before Open so that the screen is built at this size. The canvas scale of 0.5 already
    // shrinks the cells, and a grid that scaled them as well would end up with 220 by 200.
    Screen::SetResolution(1320, 600);
    Open({Entry(0, 3, false)});
    auto* grid = manage->content->gameObject()->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, Vector2(440, 400)) << "the canvas already scales by 0.5";
    // The resolution is global and would otherwise apply to the tests that follow.
    Screen::Reset();
}

TEST_F(LevelSelectionTest, TilesShowNameAndOnlyTheStarsEarned) {
    // The grades decide the locks as well: level 1 was entered with 0 stars, so level 2 is open,
    // while level 2 was not entered, so level 3 is locked. Grades 0 and -1 both show no stars.
    Open({Entry(0, 2, false), Entry(1, 0), Entry(2, -1), Entry(3, -1)});
    EXPECT_EQ(Tile(0)->levelName->text, "房间0");
    EXPECT_EQ(StarsShown(Tile(0)->star), 2);
    EXPECT_EQ(StarsShown(Tile(1)->star), 0);
    EXPECT_EQ(StarsShown(Tile(2)->star), 0);
    EXPECT_FALSE(Tile(2)->lockMark->activeSelf());
    EXPECT_TRUE(Tile(3)->lockMark->activeSelf());
}

TEST_F(LevelSelectionTest, AReturningRunKeepsTheBestGradeAndClearsTheHandOver) {
    Open({Entry(0, 3, false), Entry(1, 3), Entry(2, -1)});
    // Opening a page also stores that level's grade, which LastGread then gives back.
    manage->GetLevelInfo(Catalogue()[1]); // the page before the run shows 3 stars
    EXPECT_EQ(LevelManage::LastGread(), 3);
    // Writes the current catalogue so that file and memory agree before the run comes back.
    Save::SaveManage::SaveByJson("LevelSave.os", Level::LevelList{Catalogue()});
    // The run comes back with one star.
    auto record = std::make_shared<Level::Level>(*Catalogue()[1]);
    // The record is a copy, so the catalogue keeps its 3 until the screen merges the run.
    record->gread = 1;
    StartRun("Room1", record);
    ASSERT_EQ(LevelManage::lastName, "Room1");
    SceneManager::LoadScene("SelectGame");
    // LoadScene only asks for the change; the frames carry it out and let the new screen take in
    // the run.
    Frames(2);
    // The better of 3 and 1 stays, in memory and in the file.
    EXPECT_EQ(Catalogue()[1]->gread, 3);
    EXPECT_EQ(SavedGread(1), 3);
    // The hand-over is used up: with the name cleared and the run object gone, a later visit to
    // the screen cannot merge the same run twice.
    EXPECT_TRUE(LevelManage::lastName.empty());
    EXPECT_FALSE(LevelManage::isNextLevel);
    EXPECT_TRUE(FindObjectsOfType<EventCondition::CurrentLevelManage>().empty());
}

TEST_F(LevelSelectionTest, ARunReplayedAfterAWinComesBackWithItsStarsKept) {
    // The level was won before (3 in the catalogue); the run was started without
    // its page (the first start) or replayed, so it returns with 0.
    Open({Entry(0, 3, false), Entry(1, -1)});
    // LastGread is now -1, from a different level. Measured against that, the run's 0 would look
    // like an improvement and wipe out the 3, so the grade has to be compared with the level's own
    // entry.
    manage->GetLevelInfo(Catalogue()[1]); // the last page opened showed a level never played
    Save::SaveManage::SaveByJson("LevelSave.os", Level::LevelList{Catalogue()});
    auto record = std::make_shared<Level::Level>(*Catalogue()[0]);
    record->gread = 0;
    StartRun("Room0", record);
    SceneManager::LoadScene("SelectGame");
    Frames(2);
    EXPECT_EQ(Catalogue()[0]->gread, 3);
    EXPECT_EQ(SavedGread(0), 3);
    // The kept 3 counts in full, and the -1 of level 1 is skipped.
    EXPECT_EQ(player::PlayerManage::instance->player.achievement, 3);
}

TEST_F(LevelSelectionTest, AFinishedRunWithNextLevelOpensThePageOfTheFollowingLevel) {
    Open({Entry(0, 3, false), Entry(1, -1), Entry(2, -1)});
    manage->GetLevelInfo(Catalogue()[1]); // lastGread: -1
    auto record = std::make_shared<Level::Level>(*Catalogue()[1]);
    record->gread = 2;
    Save::SaveManage::SaveByJson("LevelSave.os", Level::LevelList{Catalogue()});
    StartRun("Room1", record);
    // Set after the run has started and before the load, this asks the screen to open the page
    // after the finished level, here level 2. The screen clears it once it is used.
    LevelManage::isNextLevel = true;
    SceneManager::LoadScene("SelectGame");
    Frames(2);
    // The load replaced the screen, so the old pointer must be fetched again before its labels are
    // read.
    manage = FindObjectOfType<LevelManage>();
    EXPECT_EQ(Catalogue()[1]->gread, 2);
    // The merge gives level 1 its grade of 2, which counts as entered, and only then can level 2
    // open. The locks must therefore be worked out after the merge.
    EXPECT_FALSE(Catalogue()[2]->isLocked);
    EXPECT_EQ(manage->levelName->text, "房间2");
    EXPECT_FALSE(LevelManage::isNextLevel);
}

TEST_F(LevelSelectionTest, ARunOfAnotherLevelIsNotMergedAndDoesNotLinger) {
    Open({Entry(0, 3, false), Entry(1, -1)});
    // Its grade of 3 is better than the -1 in the catalogue, so a merge that ignored the name
    // would be visible.
    auto stray = Entry(1, 3, false);
    StartRun("a", stray);
    // Overwritten after StartRun, whose frame sets lastName itself; set any earlier, this value
    // would be lost.
    LevelManage::lastName = "SomewhereElse";
    SceneManager::LoadScene("SelectGame");
    Frames(2);
    EXPECT_EQ(Catalogue()[1]->gread, -1);
    // The run object is removed even though its result was not used, as it survives scene loads
    // and would stay around.
    EXPECT_TRUE(FindObjectsOfType<EventCondition::CurrentLevelManage>().empty());
}
} // namespace
