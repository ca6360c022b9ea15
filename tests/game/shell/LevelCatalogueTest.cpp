/*
 * Checks how a level catalogue travels to its save file and back, and which entries a load may
 * change. The fixture puts three made-up entries into a LevelInfo component and steps one frame.
 * The tests then write LevelInfo::FILE_NAME, through the save code or as raw text, call the static
 * LoadFromJson and look at the component's list. A load overlays the entries by index, so the list
 * in memory decides how many there are. Two further tests cover a Tag record by itself and a
 * second LevelInfo in the same scene.
 */
#include "engine/core/GameObject.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/GameManage/LevelManage/Tag.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/shell/SaveFolder.h"

using namespace Level;

namespace {
// The fields vary with the index so that swapped entries show up. Entry 0 is unlocked with value 0
// and deadLine 999; entry 2 is locked with value 3.0 and deadLine 120.
LevelPtr Entry(int index, const std::string& name) {
    auto l = std::make_shared<Level::Level>();
    l->level = index;
    l->levelName = name;
    l->standLevelName = name + " 名";
    l->isLocked = index > 0;
    l->value = index * 1.5f;
    l->levelMes = "说明 " + name;
    l->passText = {"好", "很好"};
    l->goals = {"目标一", "目标二"};
    l->bans = {"不许"};
    l->gread = -1;
    l->deadLine = index == 2 ? 120.0f : 999.0f;
    l->tags = {LevelTags::有计时, LevelTags::Null};
    return l;
}

// Compares the serialised text, so one check covers each field that ToJson writes, and a failure
// prints both records.
void ExpectSame(const Level::Level& a, const Level::Level& b) {
    EXPECT_EQ(ToJson(a).dump(), ToJson(b).dump());
}

class LevelCatalogueTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        GameObject* go = GameObject::Create("LevelInfo");
        info = go->AddComponent<LevelInfo>();
        // The list is filled before the first frame, so code that waits for that frame already
        // finds these three entries.
        info->levels = {Entry(0, "A"), Entry(1, "B"), Entry(2, "C")};
        Frames(1);
    }
    void SaveEntries(std::vector<LevelPtr> entries) {
        LevelList list;
        list.levels = std::move(entries);
        Save::SaveManage::SaveByJson(LevelInfo::FILE_NAME, list);
    }
    LevelInfo* info = nullptr;
};

TEST_F(LevelCatalogueTest, FileHoldsEveryFieldInDeclarationOrder) {
    Level::Level l;
    l.InitInfo(3, "阳台的门", "Balcony", true, false, 6.0f, "门", false, -1, 999.0f, nullptr, {"好"},
               {LevelTags::面板});
    // The text is compared whole, so key order and number format count too: value prints as 6.0,
    // the tag as its number 3, and the empty goals and bans stay as [].
    EXPECT_EQ(ToJson(l).dump(),
              R"({"level":3,"levelName":"Balcony","standLevelName":"阳台的门","isLocked":true,)"
              R"("isPurchased":false,"isCompleted":false,"value":6.0,"levelMes":"门","passText":["好"],)"
              R"("goals":[],"bans":[],"gread":-1,"deadLine":999.0,"tags":[3]})");
}

TEST_F(LevelCatalogueTest, SaveAndLoadRestoreEveryFieldIncludingEmptyListsAndNullTags) {
    info->levels[1]->goals.clear();
    info->levels[1]->bans.clear();
    info->levels[1]->tags = {LevelTags::Null};
    info->levels[2]->gread = 3;
    info->levels[2]->isPurchased = true;
    info->levels[2]->isCompleted = true;
    // Holds copies of the records. Copied pointers would share the entries, and later changes to
    // an entry would alter both sides of the comparison.
    std::vector<LevelPtr> before;
    for (const LevelPtr& l : info->levels)
        before.push_back(std::make_shared<Level::Level>(*l));

    LevelInfo::SaveSetting();
    // Blank entries make sure that matching values can only come from the file. The list keeps its
    // three slots because a load fills existing indices and adds none.
    for (LevelPtr& l : info->levels)
        l = std::make_shared<Level::Level>();
    LevelInfo::LoadFromJson();

    ASSERT_EQ(info->levels.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        ExpectSame(*info->levels[i], *before[i]);
    EXPECT_TRUE(info->levels[1]->goals.empty());
    EXPECT_EQ(info->levels[1]->tags, std::vector<LevelTags>{LevelTags::Null});
}

TEST_F(LevelCatalogueTest, ASavedListOverlaysOnlyTheIndicesBothHave) {
    struct Case {
        int saved;
        std::vector<std::string> expected;
    };
    // With two saved entries the third keeps "C"; with four, the fourth is dropped because the
    // catalogue has no index 3; with none, all three keep their names.
    const Case cases[] = {
        {2, {"saved0", "saved1", "C"}}, {4, {"saved0", "saved1", "saved2"}}, {0, {"A", "B", "C"}}};
    for (const Case& c : cases) {
        // LoadFromJson changes the catalogue, so each case starts from a new one.
        info->levels = {Entry(0, "A"), Entry(1, "B"), Entry(2, "C")};
        std::vector<LevelPtr> saved;
        for (int i = 0; i < c.saved; ++i)
            saved.push_back(Entry(i, "saved" + std::to_string(i)));
        SaveEntries(saved);
        LevelInfo::LoadFromJson();
        ASSERT_EQ(info->levels.size(), 3u) << c.saved;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(info->levels[i]->levelName, c.expected[i]) << c.saved << " saved, entry " << i;
    }
}

TEST_F(LevelCatalogueTest, ADamagedOrEmptyFileLeavesTheCatalogueAsItWas) {
    // The texts fail at different depths: nothing to parse, a cut-off document, then wrong types
    // for a field, an entry, the list and a tag. In the fourth the first entry is valid, yet "X"
    // must not appear, so a load has to read the whole list before it applies any of it.
    const char* damaged[] = {"",
                             "{\"levels\":[{\"level\":0,",
                             R"({"levels":[{"level":"zero"}]})",
                             R"({"levels":[{"levelName":"X"},7]})",
                             R"({"levels":{"level":0}})",
                             R"({"levels":[{"tags":["有计时"]}]})"};
    for (const char* text : damaged) {
        WriteFile(LevelInfo::FILE_NAME, text);
        LevelInfo::LoadFromJson();
        EXPECT_EQ(info->levels[0]->levelName, "A") << text;
        EXPECT_EQ(info->levels[0]->gread, -1) << text;
    }
}

TEST_F(LevelCatalogueTest, AFileWithoutTheListChangesNothing) {
    // Valid JSON, unlike the damaged texts, but without the "levels" key there is nothing to
    // overlay.
    WriteFile(LevelInfo::FILE_NAME, "{}");
    LevelInfo::LoadFromJson();
    EXPECT_EQ(info->levels[2]->levelName, "C");
}

TEST_F(LevelCatalogueTest, ATagRecordKeepsItsName) {
    Tag tag{"有计时"};
    Save::SaveManage::SaveByJson("Tag.os", tag);
    EXPECT_EQ(FileText("Tag.os"), R"({"tagName":"有计时"})");
    auto back = Save::SaveManage::LoadFromJson<Tag>("Tag.os");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->tagName, "有计时");
}

TEST_F(LevelCatalogueTest, ASecondHolderRemovesItselfAndTheFirstSurvivesSceneLoads) {
    // Held as a Ref because it tests false once the object is destroyed; a raw pointer would still
    // hold the old address.
    Ref<GameObject> second = GameObject::Create("LevelInfo");
    second->AddComponent<LevelInfo>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelInfo::instance.get(), info);
    // No scene is loaded here. Being in the persistent scene is what lets the holder outlive a
    // load.
    EXPECT_EQ(info->gameObject()->scene(), &engine.persistentScene());
}
} // namespace
