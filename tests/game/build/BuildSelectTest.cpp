// The list screen of self-made levels as the game builds it ("BuildSelect"), worked
// through its buttons, and what it leaves in "Build.os".
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/UI.h"
#include "game/Build/InputLevel.h"
#include "game/PlayerManage/Build/BuildLevelManage.h"
#include "game/SaveManage/SaveManage.h"
#include "tests/game/LogLines.h"
#include "tests/game/shell/SaveFolder.h"
#include <filesystem>

namespace {
// Fixture that works the screen as a player does: helpers find buttons by object name, press them,
// let frames pass, then compare the listed items with the file. Store has to come before Open,
// since the screen takes its list from the file when the scene loads.
class BuildSelectTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        RegisterContent();
        // The hand-over is static and outlives a test. A text left in it would be added to the
        // list by the next Open, so it is cleared both before and after.
        InputLevel::inputString.reset();
        Clipboard::SetText("");
    }
    void TearDown() override {
        InputLevel::inputString.reset();
        SaveFolderTest::TearDown();
    }

    // The screen, opened afresh; a scene load asked for meanwhile is carried out.
    void Open() {
        ASSERT_TRUE(engine.LoadSceneNow("BuildSelect"));
        Frames(2);
    }
    // Two frames give a scene load requested by a button time to happen, so the next lookup finds
    // the objects of the new scene.
    void Settle() { Frames(2); }
    void Store(const std::vector<BuildLevel>& levels) {
        BuildLevelList list;
        list.buildLevels = levels;
        Save::SaveManage::SaveByJson(BuildLevelManage::FILE_NAME, list);
    }
    // Reads the file afresh instead of asking the screen, so a test sees what was really saved. An
    // unreadable file fails the expectation and yields an empty vector.
    std::vector<BuildLevel> Stored() const {
        auto list = Save::SaveManage::LoadFromJson<BuildLevelList>(BuildLevelManage::FILE_NAME);
        EXPECT_TRUE(list.has_value());
        return list ? list->buildLevels : std::vector<BuildLevel>{};
    }
    // Returns nullptr for a button that is not showing, which the tests use to tell that the
    // details panel is closed.
    static Button* ButtonNamed(const std::string& name) {
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    void Press(const std::string& name) {
        Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        b->Press();
        Settle();
    }
    // A missing item or label gives a marker such as "<no item1>", so a failed comparison prints
    // what was absent and no null pointer is followed.
    static std::string Label(const std::string& item) {
        GameObject* go = GameObject::Find(item);
        Text* label = go ? go->GetComponentInChildren<Text>() : nullptr;
        return label ? label->text : "<no " + item + ">";
    }
    // The text the details panel shows: its first label.
    static std::string Shown() {
        GameObject* panel = GameObject::Find("encodeUI");
        Text* label = panel ? panel->GetComponentInChildren<Text>() : nullptr;
        return label ? label->text : "<details closed>";
    }
    // Goes the whole way of a pasted text: the clipboard is filled first, pasteButton takes it
    // over, and LoadScence opens the list again with the new level in it.
    void Paste(const std::string& text) {
        Clipboard::SetText(text);
        Press("pasteButton");
        Press("LoadScence");
    }
    // Counts item0, item1 and so on up to the first missing name. With item0 and item1 present the
    // search for item2 fails and the result is 2, so the names have to run on from 0 without a
    // gap.
    static int Items() {
        int n = 0;
        while (GameObject::Find("item" + std::to_string(n)))
            ++n;
        return n;
    }
};

TEST_F(BuildSelectTest, APastedLevelIsAddedAtTheEndAndListedUnderItsName) {
    Store({{"Old", "Old:喵"}});
    Open();
    Paste("Room:喵呜");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "BuildSelect");
    ASSERT_EQ(Items(), 2);
    EXPECT_EQ(Label("item0"), "Old");
    EXPECT_EQ(Label("item1"), "Room");
    std::vector<BuildLevel> stored = Stored();
    // An assertion, because stored[1] is read next and a shorter list must end the test here.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].encode, "Room:喵呜");
    EXPECT_EQ(stored[1].levelName, "") << "the list names it; the name reaches the file with the next save";
    EXPECT_FALSE(InputLevel::inputString.has_value()) << "the hand-over is used up";

    Press("item1");
    EXPECT_EQ(Shown(), "Room:喵呜");
    // Play also saves the list. That is the save which carries the name "Room", so far known only
    // to the screen, into the file.
    Press("play");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "buildTemplate");
    stored = Stored();
    EXPECT_EQ(stored[1].levelName, "Room");
    // A find result of 0 means the file starts with exactly this text, which pins the key names,
    // their order and the absence of spaces.
    EXPECT_TRUE(FileText("Build.os").find("{\"buildLevels\":[{\"levelName\":\"Old\",\"encode\":") == 0)
        << FileText("Build.os");
}

// Equal texts are not merged. No list is stored beforehand, so both entries counted at the end
// come from the two pastes.
TEST_F(BuildSelectTest, TheSameTextPastedTwiceIsStoredTwice) {
    Open();
    Paste("Room:喵");
    Paste("Room:喵");
    EXPECT_EQ(Items(), 2);
    EXPECT_EQ(Stored().size(), 2u);
}

// The name is the part before the colon. ":喵喵" has nothing there, so item0 keeps the label it was
// made with, while "Named:呜" gets its name from the text although its stored levelName is empty.
TEST_F(BuildSelectTest, ATextWithoutANameKeepsTheItemsLabelAndShowsItsOwnText) {
    Store({{"", ":喵喵"}, {"", "Named:呜"}});
    Open();
    const std::string templateLabel = Label("item0");
    EXPECT_NE(templateLabel, "");
    EXPECT_EQ(Label("item1"), "Named");
    Press("item0");
    EXPECT_EQ(Shown(), ":喵喵") << "an unnamed item shows its own level, not the last one listed";
    Press("closeDetails");
    EXPECT_EQ(ButtonNamed("play"), nullptr) << "the details are closed";
    auto* manage = FindObjectOfType<BuildLevelManage>();
    // Saves directly to show that the item's stand-by label is not mistaken for a name and written
    // to the file.
    manage->Save();
    EXPECT_EQ(Stored()[0].levelName, "");
}

// Among named levels the name decides which text is shown, not the position in the list: both
// items are called "Room", and the later text wins for either.
TEST_F(BuildSelectTest, OfTwoLevelsWithOneNameEitherItemShowsTheLaterOne) {
    Store({{"", "Room:一"}, {"", "Room:二"}});
    Open();
    Press("item0");
    EXPECT_EQ(Shown(), "Room:二");
    Press("closeDetails");
    Press("item1");
    EXPECT_EQ(Shown(), "Room:二");
}

// Deletion goes by text and takes the first match. Pressing item2 of A, B, A removes the entry at
// 0 and leaves B, A; removing the pressed entry itself would have left A, B, so the order checked
// below tells the two apart.
TEST_F(BuildSelectTest, DeletingOneOfTwoEqualTextsRemovesTheFirst) {
    Store({{"", "A:一"}, {"", "B:二"}, {"", "A:一"}});
    Open();
    Press("item2");
    Press("DeletedOnec");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "BuildSelect");
    std::vector<BuildLevel> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].encode, "B:二");
    EXPECT_EQ(stored[1].encode, "A:一");
    EXPECT_EQ(Items(), 2);
    EXPECT_EQ(Label("item0"), "B");
}

TEST_F(BuildSelectTest, DeleteAllLeavesAnEmptyListThatSaysSoKindly) {
    Store({{"", "A:一"}, {"", "B:二"}});
    Open();
    GameObject* hint = GameObject::Find("emptyHint");
    EXPECT_EQ(hint, nullptr) << "hidden while there are levels";
    Press("Deleted");
    EXPECT_EQ(Items(), 0);
    EXPECT_TRUE(Stored().empty());
    // Deleting everything still writes a file, holding an empty array.
    EXPECT_EQ(FileText("Build.os"), "{\"buildLevels\":[]}");
    hint = GameObject::Find("emptyHint");
    ASSERT_NE(hint, nullptr);
    // Looks only for the one character that says "empty", so the rest of the sentence can be
    // reworded freely.
    EXPECT_NE(hint->GetComponentInChildren<Text>()->text.find("空"), std::string::npos);
}

// Both scenes receive texts through the same inputString. If the play scene left it set, the list
// screen would take it for a new paste on the way back and store the level a second time.
TEST_F(BuildSelectTest, ComingBackFromThePlaySceneAddsNothing) {
    Open();
    Paste("Room:喵");
    Press("item0");
    Press("play");
    ASSERT_EQ(SceneManager::GetActiveScene().name, "buildTemplate");
    EXPECT_FALSE(InputLevel::inputString.has_value()) << "the play scene took the text";
    Press("back");
    ASSERT_EQ(SceneManager::GetActiveScene().name, "BuildSelect");
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(BuildSelectTest, ADamagedListReadsAsEmptyAndIsKeptAside) {
    // Broken in two ways: levelName is a number, and the closing brackets of the array and the
    // outer object are missing.
    WriteFile("Build.os", "{\"buildLevels\":[{\"levelName\":3}");
    Open();
    EXPECT_EQ(Items(), 0);
    EXPECT_NE(GameObject::Find("emptyHint"), nullptr);
    EXPECT_EQ(FileText("Build.os.damaged"), "{\"buildLevels\":[{\"levelName\":3}");
    // Setting the damaged file aside must not block the list: a level pasted afterwards is saved
    // and read back normally.
    Paste("Room:喵");
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(BuildSelectTest, TheBuilderButtonOpensTheBuilderAndBackLeadsToStart) {
    Open();
    Press("newBuild");
    EXPECT_EQ(SceneManager::GetActiveScene().name,
              SceneManager::IsRegistered("Build") ? "Build" : "BuildSelect");
    // The test holds with and without the builder scene. With it, the list is opened again so that
    // "back" is pressed on the same screen in both cases; without it, the player must get a
    // notice.
    if (SceneManager::IsRegistered("Build")) {
        Open();
    } else {
        GameObject* notice = GameObject::Find("builderNotice");
        ASSERT_NE(notice, nullptr) << "the button says the builder is on its way";
    }
    Press("back");
    Frames(60);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
}

} // namespace
