/*
 * Checks the import of a level from its shared text: a name, a colon, and the object records as
 * encoded bits. Most tests write records with SceneDataWriter, sometimes spoil the bits or the
 * text, run the import under a LogCapture, and compare the returned level, the calls to the
 * builder callback and the logged lines. Two kinds of failure are kept apart: text without a colon
 * or readable data gives no level at all, while a bad record or a throwing builder gives a level
 * marked incomplete that keeps the objects before it.
 */
#include "game/Build/LevelTextImport.h"

#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/SceneDataWriter.h"
#include "tests/game/LogLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// With this count the import accepts indexes 0 to 11. Index 15 still fits the four index bits of a
// record, so it can be written and then refused for want of a template.
constexpr int TEMPLATE_COUNT = 12;

// The three flags keep the defaults of ObjectRecord; a test that needs one set does so on the
// result.
ObjectRecord Record(int index, std::array<float, 3> position, float yaw = 0.0f, float scale = 1.0f) {
    ObjectRecord record;
    record.index = index;
    record.position = position;
    record.yaw = yaw;
    record.scale = scale;
    return record;
}

// Takes the bits as they are, so a test can hand the import cut or altered records that the writer
// would not produce from a list of objects.
std::string LevelText(const std::string& name, const std::string& bits) {
    return name + ":" + DataTransformer::EncodeDataToText(bits);
}

} // namespace

TEST(LevelTextImportTest, OneObjectTracesEveryStepInOrder) {
    ObjectRecord record = Record(2, {1.5f, 0.0f, -2.25f}, 90.0f, 2.0f);
    // Setting only the middle flag shows up a mix-up in the order of the three, since its
    // neighbours must still be traced as false.
    record.high = true;
    const std::string bits = SceneDataWriter::WriteSceneData({record});

    const LogCapture capture;
    std::vector<int> built;
    const auto level =
        LevelTextImport::ImportFromFile(LevelText("Room", bits), TEMPLATE_COUNT,
                                        [&](int number, const ObjectRecord&) { built.push_back(number); });

    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->name, "Room");
    EXPECT_EQ(level->bits, bits);
    EXPECT_TRUE(level->complete);
    // The builder receives the number of the record, counted from 1, and not its template index,
    // which is 2 here.
    EXPECT_EQ(built, std::vector<int>{1});
    const std::vector<std::string> expected = {
        "fileContent:" + bits,
        "Decoded level name: Room",
        "Decoded binary data: " + bits,
        "--- Importing Object 1 ---",
        "Object Index: 2",
        "Position: (1.5, 0, -2.25)",
        "Rotation: 90.3529",
        "Scale: 2",
        "Has physics body: false",
        "Is Tag 'High': true",
        "Is Interested: false",
        "Object 1 imported successfully.",
        "Level data imported successfully from binary string.",
    };
    // Comparing the whole list makes an extra, missing or reordered line fail the test, so a new
    // trace line in the import has to be added above too.
    EXPECT_EQ(LineTexts(capture), expected);
    EXPECT_EQ(CountErrors(capture), 0);
}

// The random ranges stay inside what the fields can hold, so only rounding can change a value
// here; values beyond the limits are covered by the next test.
TEST(LevelTextImportTest, RecordsComeBackAsTheirFieldsCanHoldThem) {
    std::mt19937 random(71);
    std::uniform_real_distribution<float> coordinate(-127.99f, 127.99f);
    std::uniform_real_distribution<float> yaw(0.0f, 359.99f);
    std::uniform_real_distribution<float> scale(0.0f, 15.99f);
    // The yaw field has 8 bits, and its highest value, 255, stands for the full 360 degrees, so
    // one step is about 1.41 degrees.
    const float yawStep = 360.0f / 255.0f;

    for (int round = 0; round < 50; ++round) {
        std::vector<ObjectRecord> records(random() % 8);
        for (ObjectRecord& record : records) {
            record.index = static_cast<int>(random() % PALETTE_CAPACITY);
            for (float& component : record.position)
                component = coordinate(random);
            record.yaw = yaw(random);
            record.scale = scale(random);
            record.physics = random() % 2 == 0;
            record.high = random() % 2 == 0;
            record.interest = random() % 2 == 0;
        }
        const LogCapture capture;
        const std::string text = SceneDataWriter::ExportSceneData("Round", records);
        const auto level = LevelTextImport::ImportFromFile(text, PALETTE_CAPACITY);
        // A round may draw no records, and then no level is demanded; the check must come before
        // the level is dereferenced below.
        ASSERT_TRUE(records.empty() || level.has_value());
        if (records.empty()) continue;

        EXPECT_EQ(level->bits.size(), records.size() * OBJECT_RECORD_BITS);
        ASSERT_EQ(level->objects.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ObjectRecord& written = records[i];
            const ObjectRecord& read = level->objects[i];
            EXPECT_EQ(read.index, written.index);
            for (std::size_t axis = 0; axis < 3; ++axis) {
                // Coordinates are cut toward zero to steps of 1/256. Scaling by a power of two is
                // exact in a float, which is why the test can ask for equality instead of
                // nearness.
                EXPECT_EQ(read.position[axis], std::trunc(written.position[axis] * 256.0f) / 256.0f);
            }
            const float steps = read.yaw / yawStep;
            EXPECT_NEAR(steps, std::round(steps), 1e-4f) << "a whole number of steps";
            // Yaw is rounded to the nearest step rather than cut, so the error is at most half a
            // step, about 0.71 degrees, plus a little for float arithmetic.
            EXPECT_LE(std::fabs(read.yaw - written.yaw), yawStep / 2 + 1e-4f);
            EXPECT_EQ(read.scale, std::trunc(written.scale * 16.0f) / 16.0f);
            EXPECT_EQ(read.physics, written.physics);
            EXPECT_EQ(read.high, written.high);
            EXPECT_EQ(read.interest, written.interest);
        }
    }
}

TEST(LevelTextImportTest, WorkedValuesComeBackAsTheFormatRoundsThem) {
    const std::vector<ObjectRecord> records = {
        Record(3, {1.5f, 0.0f, -2.25f}, 90.0f, 1.0f),
        Record(0, {-0.001f, 127.999f, 130.5f}, 359.5f, 2.3f),
        Record(1, {0.0f, 0.0f, 0.0f}, 0.0f, 20.0f),
    };
    const LogCapture capture;
    const auto level = LevelTextImport::ImportFromFile(SceneDataWriter::ExportSceneData("W", records), 16);
    ASSERT_TRUE(level.has_value());
    ASSERT_EQ(level->objects.size(), 3u);
    // 90 / 360 * 255 = 63.75, which rounds to step 64 and reads back as about 90.35 degrees.
    EXPECT_EQ(level->objects[0].yaw, 64.0f * 360.0f / 255.0f);
    // -0.001 is less than one step of 1/256 and becomes zero, whose sign does not matter to the
    // comparison. 127.999 is cut to 127 + 255/256. In 130.5 the whole part is held at 127 while
    // the fraction .5 is kept, giving 127.5.
    EXPECT_EQ(level->objects[1].position, (std::array<float, 3>{0.0f, 127.99609375f, 127.5f}));
    // 359.5 degrees is 254.6 steps and rounds to 255, which reads back as 360 and is not wrapped
    // to 0.
    EXPECT_EQ(level->objects[1].yaw, 360.0f);
    // 2.3 * 16 = 36.8 is cut to 36, and 36 / 16 = 2.25.
    EXPECT_EQ(level->objects[1].scale, 2.25f);
    // A scale that is too large becomes the highest value of the field, 255 / 16; unlike a
    // coordinate, it does not keep its own fraction.
    EXPECT_EQ(level->objects[2].scale, 15.9375f);
}

TEST(LevelTextImportTest, FiveObjectsMakeFiveHundredSixtyEightSymbols) {
    std::vector<ObjectRecord> records;
    for (int i = 0; i < 5; ++i)
        records.push_back(Record(i, {static_cast<float>(i), 1.0f, -1.0f}, 45.0f * i));
    const LogCapture capture;
    const std::string text = SceneDataWriter::ExportSceneData("Five", records);

    const std::string data = text.substr(text.find(':') + 1);
    int symbols = 0;
    // Counts the bytes that do not continue a UTF-8 character, which gives one per symbol. The
    // expected number follows from 5 * 71 = 355 bits, each encoded as an 8-bit character: 355 * 8
    // / 5 = 568.
    for (const char c : data)
        symbols += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    EXPECT_EQ(symbols, 568);
    const auto level = LevelTextImport::ImportFromFile(text, TEMPLATE_COUNT);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->objects.size(), 5u);
}

TEST(LevelTextImportTest, CutRecordKeepsTheWholeOnesBeforeIt) {
    const std::vector<ObjectRecord> whole = {Record(1, {1, 2, 3}), Record(2, {-1, -2, -3})};
    const std::string bits = SceneDataWriter::WriteSceneData(whole);
    // Supplies the beginning of a third record. Its fields end at bit 4 for the index, 52 for the
    // three coordinates, 60 for the yaw and 68 for the scale; the three flags fill the rest up to
    // 71.
    const std::string extra = SceneDataWriter::WriteSceneData({Record(3, {4, 5, 6})});

    // Cuts inside the index, a coordinate, the yaw, the scale, and before the last flag.
    for (const std::size_t kept : {1, 3, 4, 20, 52, 60, 68, 70}) {
        SCOPED_TRACE(kept);
        const LogCapture capture;
        std::vector<int> built;
        const auto level = LevelTextImport::ImportFromFile(
            LevelText("Cut", bits + extra.substr(0, kept)), TEMPLATE_COUNT,
            [&](int number, const ObjectRecord&) { built.push_back(number); });
        ASSERT_TRUE(level.has_value());
        EXPECT_FALSE(level->complete);
        EXPECT_EQ(level->objects.size(), 2u);
        EXPECT_EQ(built, (std::vector<int>{1, 2}));
        EXPECT_EQ(CountErrors(capture), 1);
        EXPECT_TRUE(HasLine(capture, "Error while importing data: ", LogLevel::Error));
        // The heading is logged before any field is read, so even a record cut after one bit
        // announces itself.
        EXPECT_TRUE(HasLine(capture, "--- Importing Object 3 ---"));
        EXPECT_FALSE(HasLine(capture, "Object 3 imported successfully."));
        EXPECT_FALSE(HasLine(capture, "Level data imported successfully from binary string."));
        // Each field is traced as soon as it has been read.
        EXPECT_EQ(CountLines(capture, "Object Index: "), kept >= 4 ? 3 : 2);
        // The rotation is traced once its last bit, the 60th, has been read: a cut at 52 leaves
        // two such lines, a cut at 60 gives three.
        EXPECT_EQ(CountLines(capture, "Rotation: "), kept >= 60 ? 3 : 2);
    }
}

TEST(LevelTextImportTest, NonBinaryCharacterInAnIntegerFieldStopsTheImport) {
    std::string bits = SceneDataWriter::WriteSceneData({Record(1, {1, 2, 3}), Record(2, {4, 5, 6})});
    // Hits the third index bit of the second record. Bits are counted from 0 through the whole
    // level, so the message names 71 + 2 = 73, and 'x' is U+78.
    bits[OBJECT_RECORD_BITS + 2] = 'x';
    const LogCapture capture;
    const auto level = LevelTextImport::ImportFromFile(LevelText("Bad", bits), TEMPLATE_COUNT);
    ASSERT_TRUE(level.has_value());
    EXPECT_FALSE(level->complete);
    EXPECT_EQ(level->objects.size(), 1u);
    EXPECT_TRUE(HasLine(capture, "Error while importing data: character U+78 at bit 73", LogLevel::Error));
}

// The record with the missing template comes first, so the test also shows that reading goes on at
// the right bit for the next one. Such a skip is a warning and leaves the level complete.
TEST(LevelTextImportTest, IndexWithoutTemplateSkipsOnlyThatRecord) {
    const std::string bits = SceneDataWriter::WriteSceneData({Record(15, {1, 1, 1}), Record(11, {2, 2, 2})});
    const LogCapture capture;
    const auto level = LevelTextImport::ImportFromFile(LevelText("Skip", bits), TEMPLATE_COUNT);
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(level->complete);
    ASSERT_EQ(level->objects.size(), 1u);
    EXPECT_EQ(level->objects[0].index, 11);
    EXPECT_TRUE(HasLine(capture, "Invalid object index 15 in the binary data.", LogLevel::Warning));
    EXPECT_FALSE(HasLine(capture, "Object 1 imported successfully."));
    // The record counter counts records, not built objects.
    EXPECT_TRUE(HasLine(capture, "Object 2 imported successfully."));
    EXPECT_TRUE(HasLine(capture, "Level data imported successfully from binary string."));
}

// The colon is looked for first: encoded data alone counts as a missing separator, because no
// symbol of the table is a colon. An empty data part and one made up of foreign characters end in
// the same error.
TEST(LevelTextImportTest, TextsWithoutReadableDataBuildNothing) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string missing = "Invalid file format: Missing ':' separator.";
    const std::string empty = "Failed to decode data from text.";
    const std::vector<Case> cases = {
        {"", missing},
        {"Room", missing},
        {DataTransformer::EncodeDataToText("0011"), missing},
        {"Room:", empty},
        {":", empty},
        {"Room: hello world 42\n", empty},
        {"Room:\uFF01\uFF1F\U0001F63A\xFF", empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const LogCapture capture;
        bool built = false;
        const auto level = LevelTextImport::ImportFromFile(c.text, TEMPLATE_COUNT,
                                                           [&](int, const ObjectRecord&) { built = true; });
        EXPECT_FALSE(level.has_value());
        EXPECT_FALSE(built);
        EXPECT_EQ(CountErrors(capture), 1);
        EXPECT_TRUE(HasLine(capture, c.error, LogLevel::Error));
        // The name is not traced either, even where it could be split off, because that line
        // appears only once the data has been decoded.
        EXPECT_FALSE(HasLine(capture, "Decoded level name: "));
    }
}

TEST(LevelTextImportTest, NameEndsAtItsFirstColonAndTheRestIsData) {
    const std::string bits = SceneDataWriter::WriteSceneData({Record(4, {1, 0, 1})});
    const LogCapture capture;
    // Neither 'b' nor ':' is a cat-speech symbol, so the data still reads.
    const auto level = LevelTextImport::ImportFromFile("a:b:" + DataTransformer::EncodeDataToText(bits), 16);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->name, "a");
    EXPECT_EQ(level->bits, bits);
    EXPECT_EQ(level->objects.size(), 1u);
}

TEST(LevelTextImportTest, FailingBuilderEndsTheImportLikeABadRecord) {
    const std::string bits =
        SceneDataWriter::WriteSceneData({Record(1, {1, 1, 1}), Record(2, {2, 2, 2}), Record(3, {3, 3, 3})});
    const LogCapture capture;
    const auto level = LevelTextImport::ImportFromFile(LevelText("Boom", bits), TEMPLATE_COUNT,
                                                       [](int number, const ObjectRecord&) {
                                                           if (number == 2)
                                                               throw std::runtime_error("no template");
                                                       });
    ASSERT_TRUE(level.has_value());
    EXPECT_FALSE(level->complete);
    // The second record was read in full, yet it is not in the list: an object counts only after
    // its builder call has returned.
    EXPECT_EQ(level->objects.size(), 1u);
    EXPECT_TRUE(HasLine(capture, "Error while importing data: no template", LogLevel::Error));
    EXPECT_FALSE(HasLine(capture, "--- Importing Object 3 ---"));
}
