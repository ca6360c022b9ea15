// The play scene's importer on a small fixture scene: twelve plain templates (one
// tilted, one half as high, a finish, a fish and a camera pose among them), a cat's
// attention and a laser with one camera position.
#include "game/Build/LevelImporter.h"
#include "content/build/BuildPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/SceneDataWriter.h"
#include "game/Cat/CatAttention.h"
#include "game/PlayerManage/CameraManage.h"
#include "tests/game/LogLines.h"
#include "tests/game/build/LevelTexts.h"
#include "tests/support/EngineFixture.h"
#include <cmath>

namespace {

// The closure holds its own copies of the arguments, so a template can be built many times and
// each call yields a fresh object with the same tilt, scale and tag.
Prefab Template(const std::string& name, Vector3 tilt = {}, Vector3 scale = Vector3::one(),
                std::string tag = "Untagged") {
    return Prefab{name, [name, tilt, scale, tag] {
                      GameObject* go = GameObject::Create(name);
                      go->tag = tag;
                      go->transform()->SetLocalEulerAngles(tilt);
                      go->transform()->SetLocalScale(scale);
                      go->AddComponent<BoxCollider>();
                      return go;
                  }};
}

// Palette indices of the fixture's special templates.
constexpr int kPlain = 0, kTable = 2, kTilted = 3, kHalf = 4, kFinish = 5, kFish = 6, kCamera = 7;

// Fixture with an importer wired by hand to its templates and the cat's attention. Tests feed it
// level text and then look at the list of built objects, at lastImport and at what reached the
// laser and the attention.
class LevelImporterTest : public EngineTest {
protected:
    void SetUp() override {
        ConstructionScope scope;
        laser = GameObject::Create("CameraManage")->AddComponent<player::CameraManage>();
        // The one position already there takes place 0, so the first pose a level brings lands at
        // place 1.
        laser->cameras.emplace_back(GameObject::Create("Camera0"));
        attention = GameObject::Create("head")->AddComponent<Cat::CatAttention>();
        importer = GameObject::Create("LevelImporter")->AddComponent<LevelImporter>();
        importer->cat = attention;
        // A record's index is a position in this list, so the order must agree with the constants
        // above: Table is third and has index 2, camera-setting is eighth and has index 7.
        importer->objectTemplates = {Template("Plain"),
                                     Template("Box"),
                                     Template("Table", {}, Vector3::one(), "block"),
                                     Template("Tilted", {30, 0, 0}),
                                     Template("Half", {}, {1, 0.5f, 1}),
                                     Template("Finish"),
                                     Template("Fish"),
                                     Template("camera-setting", {35, 0, 0})};
        // The list ends at index 11, which makes the index 15 used below one that has no template.
        while (importer->objectTemplates.size() < 12)
            importer->objectTemplates.push_back(Template("Spare"));
    }

    // Counts built objects, not records, so a skipped record shifts the later ones down. Past the
    // end it gives null, which is why the tests assert the list's size before they use the result.
    GameObject* Built(size_t i) const {
        const auto& built = importer->GetImportedObjects();
        return i < built.size() ? built[i].get() : nullptr;
    }

    player::CameraManage* laser = nullptr;
    Cat::CatAttention* attention = nullptr;
    LevelImporter* importer = nullptr;
};

TEST_F(LevelImporterTest, OneObjectIsACopyOfItsTemplateTracedInOrder) {
    // The yaw is stored in 255 steps to the full turn: 90 degrees is 63.75 steps, rounded to 64,
    // which reads back as 64 * 360 / 255 = 90.3529. That is the rotation the log shows below.
    const std::string bits = SceneDataWriter::WriteSceneData({Record(kTable, {1.5f, 0, -2.25f}, 90.0f)});
    const LogCapture capture;
    importer->ImportFromFile("Room:" + DataTransformer::EncodeDataToText(bits));

    ASSERT_EQ(importer->GetImportedObjects().size(), 1u);
    GameObject* copy = Built(0);
    EXPECT_EQ(copy->name, "Table(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr) << "copies stand at the top of the scene";
    EXPECT_NEAR(Vector3::Distance(copy->transform()->position(), {1.5f, 0, -2.25f}), 0.0f, 1e-5f);
    EXPECT_EQ(copy->tag, "block") << "without the high flag the copy keeps its template's tag";
    EXPECT_EQ(copy->GetComponent<Rigidbody>(), nullptr);
    // The whole log is compared as one list, so an extra line, a missing line or another order
    // fails as well as a changed text.
    const std::vector<std::string> expected = {"fileContent:" + bits,
                                               "Decoded level name: Room",
                                               "Decoded binary data: " + bits,
                                               "--- Importing Object 1 ---",
                                               "Object Index: 2",
                                               "Position: (1.5, 0, -2.25)",
                                               "Rotation: 90.3529",
                                               "Scale: 1",
                                               "Has physics body: false",
                                               "Is Tag 'High': false",
                                               "Is Interested: false",
                                               "Object 1 imported successfully.",
                                               "Level data imported successfully from binary string."};
    EXPECT_EQ(LineTexts(capture), expected);
    EXPECT_EQ(importer->lastImport().outcome, LevelImportOutcome::Complete);
    EXPECT_EQ(importer->lastImport().name, "Room");
}

TEST_F(LevelImporterTest, AnUnknownPaletteIndexIsSkippedAndTheNextRecordBuiltUnderItsOwnNumber) {
    const LogCapture capture;
    // Record 1 has no template and record 2 is plain. The log numbers objects by their record, so
    // the only object built is number 2 although it stands first in the list.
    importer->ImportFromFile(LevelText("Room", {Record(15, {0, 0, 0}), Record(kPlain, {1, 0, 1})}));

    EXPECT_TRUE(HasLine(capture, "Invalid object index 15 in the binary data.", LogLevel::Warning));
    EXPECT_TRUE(HasLine(capture, "Object 2 imported successfully."));
    EXPECT_FALSE(HasLine(capture, "Object 1 imported successfully."));
    ASSERT_EQ(importer->GetImportedObjects().size(), 1u);
    EXPECT_EQ(Built(0)->name, "Plain(Clone)");
    // The player hears of it: the level was read only in part.
    EXPECT_EQ(importer->lastImport().outcome, LevelImportOutcome::Partial);
    // Skipped and built together account for both records; a single skipped one is enough to make
    // the outcome Partial.
    EXPECT_EQ(importer->lastImport().skipped, 1);
    EXPECT_EQ(importer->lastImport().built, 1);
}

TEST_F(LevelImporterTest, OnlyTheYawComesFromTheLevelAndTheScaleMultipliesTheTemplates) {
    // The template's 30 degrees about x and the level's yaw must both survive in one rotation,
    // giving (30, 90.35, 0) rather than one replacing the other.
    ObjectRecord tilted = Record(kTilted, {0, 0, 0}, 90.0f);
    ObjectRecord half = Record(kHalf, {1, 0, 0}, 0.0f, 2.0f);
    importer->ImportFromFile(LevelText("Room", {tilted, half}));
    ASSERT_EQ(importer->GetImportedObjects().size(), 2u);

    const Vector3 euler = Built(0)->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 0.01f) << "the template's tilt stays";
    EXPECT_NEAR(euler.y, 64.0f * 360.0f / 255.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    // The record's factor 2 applies to each axis of the template's (1, 0.5, 1), which gives (2, 1,
    // 2).
    const Vector3 scale = Built(1)->transform()->localScale();
    EXPECT_NEAR(Vector3::Distance(scale, {2, 1, 2}), 0.0f, 1e-5f);
}

TEST_F(LevelImporterTest, FlagsGiveABodyTheHighTagAndInterestTenWithFocusTen) {
    ObjectRecord body = Record(kPlain, {0, 0, 0});
    body.physics = true;
    // This template carries the tag "block", so the test also shows that the high flag overrides a
    // tag the template brings. It must not add a body: only the physics flag does that.
    ObjectRecord high = Record(kTable, {1, 0, 0});
    high.high = true;
    high.interest = true;
    ObjectRecord toy = Record(kPlain, {2, 0, 0});
    toy.interest = true;
    // The comparison starts from the count before the import, so entries the attention may already
    // hold do not matter.
    const size_t before = attention->interestedObjects.size();
    importer->ImportFromFile(LevelText("Room", {body, high, toy}));
    ASSERT_EQ(importer->GetImportedObjects().size(), 3u);

    EXPECT_NE(Built(0)->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(Built(1)->tag, "High");
    EXPECT_EQ(Built(1)->GetComponent<Rigidbody>(), nullptr);
    ASSERT_EQ(attention->interestedObjects.size(), before + 2);
    // Two of the three records are of interest, and they are registered in the order they were
    // built.
    const Transform* registered[] = {Built(1)->transform(), Built(2)->transform()};
    for (size_t i = 0; i < 2; ++i) {
        const Cat::InterestObject& record = *attention->interestedObjects[before + i];
        EXPECT_EQ(record.objTransform.get(), registered[i]);
        EXPECT_EQ(record.baseInterestLevel, 10.0f);
        EXPECT_EQ(record.maxFocusLevel, 10.0f);
    }
}

TEST_F(LevelImporterTest, FinishFishAndCameraPosesAreSortedByName) {
    // The records build in this order: finish 0, fish 1, pose 2, fish 3, finish 4. The sorted
    // references are checked against these places, and the replaced finish still counts among the
    // five objects.
    importer->ImportFromFile(LevelText("Room", {Record(kFinish, {0, 0, 0}), Record(kFish, {1, 0, 0}),
                                                Record(kCamera, {-2, 2, -2}, 45.0f), Record(kFish, {2, 0, 0}),
                                                Record(kFinish, {3, 0, 0})}));
    ASSERT_EQ(importer->GetImportedObjects().size(), 5u);

    EXPECT_EQ(importer->finish.get(), Built(4)) << "a later finish replaces an earlier one";
    ASSERT_EQ(importer->score.size(), 2u);
    EXPECT_EQ(importer->score[0].get(), Built(1));
    EXPECT_EQ(importer->score[1].get(), Built(3));

    GameObject* pose = Built(2);
    ASSERT_EQ(laser->cameras.size(), 2u);
    EXPECT_EQ(laser->cameras[1].get(), pose);
    EXPECT_FALSE(pose->activeSelf()) << "a pose to switch to, not seen";
    EXPECT_NEAR(pose->transform()->eulerAngles().x, 35.0f, 0.01f) << "the pose keeps looking down";
    Frames(1);
    // The laser starts at place 0, so one step forward must reach the pose at place 1, even though
    // the pose is inactive.
    laser->ChangeTargetNext();
    EXPECT_EQ(laser->currentCam.get(), pose) << "the player can switch to the pose";
}

TEST_F(LevelImporterTest, BadTextsKeepWhatWasBuiltAndSaySo) {
    const std::string twoObjects =
        SceneDataWriter::WriteSceneData({Record(kPlain, {0, 0, 0}), Record(1, {1, 0, 0})});
    // The field built is the number of objects that this text adds, not the length of the
    // importer's list.
    struct Case {
        std::string text;
        const char* logged;
        LevelImportOutcome outcome;
        size_t built;
    };
    // The cuts are made in the bit string before it is encoded, so the text itself still decodes
    // and the failure comes while records are read. The first cut keeps 101 characters, the whole
    // first record of 71 and 30 of the second; the other keeps 40, too few for one record.
    const Case cases[] = {
        {"Room", "Invalid file format: Missing ':' separator.", LevelImportOutcome::Unreadable, 0},
        {"Room:", "Failed to decode data from text.", LevelImportOutcome::Unreadable, 0},
        {"Room:abc 123", "Failed to decode data from text.", LevelImportOutcome::Unreadable, 0},
        // Cut inside the second record: the first stays.
        {"Room:" + DataTransformer::EncodeDataToText(twoObjects.substr(0, 71 + 30)),
         "Error while importing data: ", LevelImportOutcome::Partial, 1},
        // Cut inside the first record: nothing to build.
        {"Room:" + DataTransformer::EncodeDataToText(twoObjects.substr(0, 40)),
         "Error while importing data: ", LevelImportOutcome::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // All cases share one importer. The object from the fourth case is still listed during the
        // fifth, so only the difference shows that the fifth added nothing.
        const size_t before = importer->GetImportedObjects().size();
        const LogCapture capture;
        importer->ImportFromFile(c.text);
        EXPECT_TRUE(HasLine(capture, c.logged, LogLevel::Error));
        EXPECT_FALSE(HasLine(capture, "Level data imported successfully"));
        EXPECT_EQ(importer->GetImportedObjects().size() - before, c.built);
        EXPECT_EQ(importer->lastImport().outcome, c.outcome);
    }
}

TEST_F(LevelImporterTest, ASecondImportAddsToTheFirst) {
    importer->ImportFromFile(LevelText("A", {Record(kPlain, {0, 0, 0})}));
    importer->ImportFromFile(LevelText("B", {Record(1, {1, 0, 0}), Record(1, {2, 0, 0})}));
    EXPECT_EQ(importer->GetImportedObjects().size(), 3u);
    // The object list keeps growing, to three here, while lastImport describes only the latest
    // text with its two objects.
    EXPECT_EQ(importer->lastImport().built, 2);
    EXPECT_EQ(importer->lastImport().name, "B");
}

TEST_F(LevelImporterTest, EveryPaletteEntryBuildsACopyNamedAfterIt) {
    // The real palette replaces the fixture's templates. Names are then looked up in Entries by
    // the same index, so Templates and Entries must keep the same order.
    importer->objectTemplates = BuildPalette::Templates();
    std::vector<ObjectRecord> records;
    for (size_t i = 0; i < importer->objectTemplates.size(); ++i)
        records.push_back(Record(static_cast<int>(i), {0.3f * static_cast<float>(i), 0, 0}));
    importer->ImportFromFile(LevelText("All", records));
    // Equal sizes prove that no entry was skipped, which makes the index comparison below valid.
    ASSERT_EQ(importer->GetImportedObjects().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(Built(i)->name, std::string(BuildPalette::Entries()[i].name) + "(Clone)");
    EXPECT_EQ(importer->lastImport().outcome, LevelImportOutcome::Complete);
}

} // namespace
