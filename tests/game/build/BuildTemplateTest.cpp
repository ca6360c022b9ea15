// The play scene of self-made levels as the game builds it ("buildTemplate"): the
// level handed over is built into the room, a bad text is told to the player, and
// "开始玩" starts a level run without a record under the laser's controls.
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/UI.h"
#include "game/Build/BuildToPlay.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/InputLevel.h"
#include "game/Build/LevelImporter.h"
#include "game/Build/SceneDataWriter.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/build/LevelTexts.h"
#include "tests/game/shell/SaveFolder.h"

namespace {
// Palette indices of the shared table.
constexpr int kTable = 2, kSofa = 4, kBall = 8, kCameraPose = 13;

// Takes the plain record from the shared helper and sets just the two flags, so a test names only
// what it cares about.
ObjectRecord Flagged(int index, std::array<float, 3> position, bool high, bool interest) {
    ObjectRecord record = Record(index, position);
    record.high = high;
    record.interest = interest;
    return record;
}

// Opens the play scene with a chosen text and keeps the importer of the latest opening, through
// which tests count what was built.
class BuildTemplateTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        RegisterContent();
    }
    void TearDown() override {
        InputLevel::inputString.reset();
        SaveFolderTest::TearDown();
    }
    // The text has to be in place before the scene loads, as it is taken during start-up. nullopt
    // stands for opening the scene with nothing handed over. Each call replaces the scene, so
    // object pointers from an earlier call must be fetched again.
    void Play(std::optional<std::string> text) {
        InputLevel::inputString = std::move(text);
        ASSERT_TRUE(engine.LoadSceneNow("buildTemplate"));
        Frames(2);
        importer = FindObjectOfType<LevelImporter>();
        ASSERT_NE(importer, nullptr);
    }
    // An absent box reads as an empty text, so searching it for a message simply fails and prints
    // nothing.
    static std::string Notice() {
        GameObject* box = GameObject::Find("noticeBox");
        return box ? box->GetComponentInChildren<Text>()->text : "";
    }
    static Button* ButtonNamed(const std::string& name) {
        for (Button* b : FindObjectsOfType<Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    LevelImporter* importer = nullptr;
};

// Objects come out in the order of the records, so entry 0 is the table and its high flag shows as
// the tag "High". The camera pose counts as an imported object too, and also joins the cameras:
// two from the room plus one makes 3.
TEST_F(BuildTemplateTest, TheHandedOverLevelIsBuiltIntoTheRoom) {
    Play(LevelText("小窝",
                   {Flagged(kTable, {1.2f, 0, 1.2f}, true, false), Flagged(kBall, {-1, 0, 0.5f}, false, true),
                    Record(kCameraPose, {-2.5f, 2.1f, -2.5f})}));
    EXPECT_FALSE(InputLevel::inputString.has_value()) << "going back to the list must add nothing";
    ASSERT_EQ(importer->GetImportedObjects().size(), 3u);
    EXPECT_EQ(importer->GetImportedObjects()[0]->tag, "High");
    EXPECT_EQ(player::CameraManage::Instance->cameras.size(), 3u) << "the room's two cameras and the pose";
    EXPECT_EQ(GameObject::Find("levelTitle")->GetComponent<Text>()->text, "小窝");
    EXPECT_EQ(GameObject::Find("noticeBox"), nullptr) << "a good text has nothing to tell";
}

TEST_F(BuildTemplateTest, TheScreenSaysInWordsWhenATextCouldNotBeRead) {
    const std::string whole = LevelText("小窝", {Record(kSofa, {1, 0, 1}), Record(kTable, {-1, 0, 1})});
    // Cutting 60 bytes off the end breaks the second record and leaves the first whole, hence one
    // object built in the case below.
    const std::string cut = whole.substr(0, whole.size() - 60);
    struct Case {
        std::optional<std::string> text;
        const char* says;
        size_t built;
    };
    // The cases in order: no colon at all, nothing after the colon, a text cut short, a record
    // whose index 15 cannot be built next to one that can, and no text handed over. What can be
    // read is still built, and the last case has its own wording.
    const Case cases[] = {
        {"小窝", "读不出来", 0},
        {"小窝:", "读不出来", 0},
        {cut, "只读出了一部分：搭好了 1 个物品", 1},
        {LevelText("小窝", {Record(15, {0, 0, 0}), Record(kSofa, {1, 0, 1})}), "只读出了一部分", 1},
        {std::nullopt, "没有收到要玩的关卡", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The scene is loaded anew for each case, so neither the notice nor the objects of the
        // previous one can be counted again.
        Play(c.text);
        EXPECT_NE(Notice().find(c.says), std::string::npos) << Notice();
        EXPECT_EQ(importer->GetImportedObjects().size(), c.built);
    }
}

TEST_F(BuildTemplateTest, ToPlayStartsOneLevelRunWithoutARecordUnderTheLasersControls) {
    Play(LevelText("小窝", {Flagged(kTable, {1.2f, 0, 1.2f}, true, false)}));
    EXPECT_EQ(GameObject::Find("joystick"), nullptr) << "the controls come with play";
    ButtonNamed("ToPlay")->Press();
    Frames(2);
    EXPECT_EQ(GameObject::Find("startPanel"), nullptr);
    auto runs = FindObjectsOfType<EventCondition::CurrentLevelManage>();
    // An assertion, as runs[0] is used next. Exactly one run also rules out a second one being
    // started beside it.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->gameObject()->name, "a");
    // The missing levelInfo is what makes this a run without a record.
    EXPECT_EQ(runs[0]->levelInfo, nullptr);
    // The levels' display without what a self-made level has none of.
    ASSERT_NE(ButtonNamed("openDot"), nullptr);
    EXPECT_NE(ButtonNamed("switchNext"), nullptr);
    EXPECT_EQ(ButtonNamed("resetLevel"), nullptr);
    EXPECT_EQ(ButtonNamed("backBtn"), nullptr);
    EXPECT_EQ(GameObject::Find("goalPanel"), nullptr);
    // The laser is off until openDot is pressed; the joystick appears along with it.
    ButtonNamed("openDot")->Press();
    Frames(1);
    EXPECT_TRUE(player::CameraManage::Instance->GetDot());
    EXPECT_NE(GameObject::Find("joystick"), nullptr);
    // Lets the run go on for a good while, so that a results screen or a pause brought on by time
    // would have shown. A timeScale of 1 means the game still runs at normal speed.
    Frames(300);
    EXPECT_EQ(GameObject::Find("Vectory"), nullptr) << "a run without a record never shows results";
    EXPECT_EQ(Time::timeScale, 1.0f);

    ButtonNamed("back")->Press();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "BuildSelect");
    EXPECT_TRUE(FindObjectsOfType<EventCondition::CurrentLevelManage>().empty())
        << "the run ends with its scene";
}

// The first, empty level only serves to learn where the cat starts. The second puts a sofa on that
// very spot, so the test keeps working if the room's starting place moves.
TEST_F(BuildTemplateTest, ACatBuiltOverStartsOnTheNearestFreeFloor) {
    Cat::CatController* cat = nullptr;
    Play(LevelText("小窝", {}));
    cat = FindObjectOfType<Cat::CatController>();
    ASSERT_NE(cat, nullptr);
    const Vector3 spot = cat->transform()->position();
    Play(LevelText("小窝", {Record(kSofa, {spot.x, 0, spot.z})}));
    cat = FindObjectOfType<Cat::CatController>();
    const Vector3 moved = cat->transform()->position();
    // Measured in the floor plane, from x and z alone, so a change of height cannot pass for
    // having moved aside.
    EXPECT_GT(Vector2::Distance({moved.x, moved.z}, {spot.x, spot.z}), 0.4f) << "out from inside the sofa";
    NavMeshHit hit;
    // The small search radius of 0.06 demands that the cat stands practically on the walkable
    // area, not merely somewhere near it.
    EXPECT_TRUE(NavMesh::SamplePosition(moved, hit, 0.06f, NavMesh::AllAreas));
}

} // namespace
