/*
 * Pins down the bit layout of exported levels: how a record is put together, how each kind of
 * number is rounded and limited, and how name and encoded data are joined. Expected bits are
 * spelled out by hand for single fields, and larger outputs are compared with those of simpler
 * calls. The last tests guard what a reader depends on: records stay in step when one is left out,
 * and the name cannot shift the data.
 */
#include "game/Build/SceneDataWriter.h"

#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/LevelTextImport.h"
#include "tests/game/LogLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// Physics and high keep their defaults, which come out as 0 bits; interest is the last bit of the
// record.
ObjectRecord WorkedRecord() {
    ObjectRecord record;
    record.index = 3;
    record.position = {1.5f, 0.0f, -2.25f};
    record.yaw = 90.0f;
    record.scale = 1.0f;
    record.interest = true;
    return record;
}

struct FieldCase {
    float value;
    std::string bits;
};
} // namespace

TEST(SceneDataWriterTest, WorkedRecordWritesItsSeventyOneBits) {
    // In order: 4 index bits, three coordinates of 16, yaw and scale of 8 each, and three flags,
    // 71 in all. Yaw 90 is 90 * 255 / 360 = 63.75 steps, rounded to 64; scale 1 is 16 sixteenths.
    const std::string expected = std::string("0011") + "0000000110000000" + "0000000000000000" +
                                 "1000001001000000" + "01000000" + "00010000" + "0" + "0" + "1";
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(OBJECT_RECORD_BITS));
    EXPECT_EQ(SceneDataWriter::WriteSceneData({WorkedRecord()}), expected);
}

TEST(SceneDataWriterTest, RecordsFollowEachOtherInListOrderWithoutSeparators) {
    ObjectRecord second;
    second.index = 15;
    second.physics = true;
    second.high = true;
    const std::string both = SceneDataWriter::WriteSceneData({WorkedRecord(), second});
    EXPECT_EQ(both,
              SceneDataWriter::WriteSceneData({WorkedRecord()}) + SceneDataWriter::WriteSceneData({second}));
    EXPECT_EQ(both.substr(OBJECT_RECORD_BITS, 4), "1111");
    // The last three of 142 characters are the second record's flags: physics and high set,
    // interest clear, the reverse of the worked record.
    EXPECT_EQ(both.substr(2 * OBJECT_RECORD_BITS - 3), "110");
}

// The magnitude is cut to 256ths, not rounded: 5.999 * 256 = 1535.7 becomes 1535, which is 5 and
// 255/256. The sign is taken from the value before the cut, so -0.001 keeps its sign bit over a
// zero magnitude, whereas -0.0f has none.
TEST(SceneDataWriterTest, CoordinatesAreSignAndTruncatedMagnitude) {
    const std::vector<FieldCase> cases = {
        {0.0f, "0000000000000000"},
        {-0.0f, "0000000000000000"},
        {1.5f, "0000000110000000"},
        {-2.25f, "1000001001000000"},
        {0.00390625f, "0000000000000001"},
        {0.0038f, "0000000000000000"},
        {-0.001f, "1000000000000000"},
        {-5.999f, "1000010111111111"},
        {127.999f, "0111111111111111"},
        {-127.99609375f, "1111111111111111"},
        // From 128 on only the integer part is limited; the fraction stays that of the value.
        {130.5f, "0111111110000000"},
        {-200.25f, "1111111101000000"},
        {1.0e30f, "0111111100000000"},
        {INFINITE, "0111111100000000"},
        {-INFINITE, "1111111100000000"},
        {NOT_A_NUMBER, "0000000000000000"},
        {-NOT_A_NUMBER, "0000000000000000"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(SceneDataWriter::Convert16BitFloatBinary(c.value), c.bits) << c.value;
    }
}

TEST(SceneDataWriterTest, AppendsVectorsAsXThenYThenZ) {
    // Starts with a character already in place, to show that the vector is added behind it and
    // does not replace it.
    std::string bits = "1";
    SceneDataWriter::AppendVector3As16BitBinary(bits, {1.5f, 0.0f, -2.25f});
    EXPECT_EQ(bits, "1"
                    "0000000110000000"
                    "0000000000000000"
                    "1000001001000000");
}

// Values outside the circle are wrapped first: -90 becomes 270, which is 191.25 steps and is
// written as 191. 360 wraps to 0, but a value just below 0 lands at the top step, 255.
TEST(SceneDataWriterTest, YawIsRoundedToStepsOf360Over255WithHalvesToEven) {
    const std::vector<FieldCase> cases = {
        {0.0f, "00000000"},
        {90.0f, "01000000"},
        {180.0f, "10000000"}, // 127.5 steps: the even neighbour is 128
        {359.0f, "11111110"},
        {359.5f, "11111111"},
        {359.99f, "11111111"},
        // These give exactly k + 0.5 steps in single precision (checked below).
        {0.70588237f, "00000000"},
        {2.11764717f, "00000010"},
        {3.52941179f, "00000010"},
        {4.94117641f, "00000100"},
        // Outside 0-360 the same direction is written.
        {-90.0f, "10111111"},
        {450.0f, "01000000"},
        {360.0f, "00000000"},
        {-1.0e-6f, "11111111"},
        {NOT_A_NUMBER, "00000000"},
        {INFINITE, "00000000"},
    };
    // Makes sure the inputs really are ties at 0.5, 1.5, 2.5 and 3.5 steps, which must go to 0, 2,
    // 2 and 4. If one were slightly off, plain rounding would pass the test as well.
    for (const float half : {0.70588237f, 2.11764717f, 3.52941179f, 4.94117641f}) {
        const float steps = half * 255.0f / 360.0f;
        ASSERT_EQ(steps - std::floor(steps), 0.5f) << half;
    }
    for (const FieldCase& c : cases) {
        EXPECT_EQ(SceneDataWriter::Convert8BitRotationBinary(c.value), c.bits) << c.value;
    }
}

// 2.3 * 16 = 36.8 is cut to 36, which reads back as 2.25. 16.0 would need 256, one more than eight
// bits hold, so it stays at 255; negative values and NaN become 0.
TEST(SceneDataWriterTest, ScaleIsTruncatedToSixteenthsAndSaturates) {
    const std::vector<FieldCase> cases = {
        {1.0f, "00010000"},         {2.3f, "00100100"},     {0.0625f, "00000001"}, {0.06f, "00000000"},
        {5.0f, "01010000"},         {15.9375f, "11111111"}, {16.0f, "11111111"},   {20.0f, "11111111"},
        {INFINITE, "11111111"},     {0.0f, "00000000"},     {-0.5f, "00000000"},   {-INFINITE, "00000000"},
        {NOT_A_NUMBER, "00000000"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(SceneDataWriter::Convert8BitScaleBinary(c.value), c.bits) << c.value;
    }
}

TEST(SceneDataWriterTest, EmptySceneExportsAsNameAndColon) {
    const LogCapture capture;
    EXPECT_EQ(SceneDataWriter::WriteSceneData({}), "");
    EXPECT_EQ(SceneDataWriter::ExportSceneData("Room", {}), "Room:");
    EXPECT_EQ(SceneDataWriter::ExportSceneData("", {}), ":");
}

TEST(SceneDataWriterTest, ExportLogsBitsTextAndTextDecodedAgain) {
    const LogCapture capture;
    const std::string bits = SceneDataWriter::WriteSceneData({WorkedRecord()});
    const std::string text = SceneDataWriter::ExportSceneData("客厅", {WorkedRecord()});

    const std::string encoded = DataTransformer::EncodeDataToText(bits);
    EXPECT_EQ(text, "客厅:" + encoded);
    // The capture also spans the direct calls to WriteSceneData and EncodeDataToText, so the count
    // of three covers those as well.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].text, bits);
    EXPECT_EQ(capture.Lines()[1].text, encoded);
    EXPECT_EQ(capture.Lines()[2].text, bits);
}

// Four bits cannot hold the index; writing it anyway would push every later record
// out of step, so the rest of the level must still read back unharmed.
TEST(SceneDataWriterTest, RecordWhoseIndexDoesNotFitIsLeftOut) {
    ObjectRecord tooHigh = WorkedRecord();
    tooHigh.index = PALETTE_CAPACITY;
    ObjectRecord negative = WorkedRecord();
    negative.index = -1;
    ObjectRecord last = WorkedRecord();
    last.index = 15;

    const LogCapture capture;
    const std::string bits = SceneDataWriter::WriteSceneData({WorkedRecord(), tooHigh, negative, last});
    // The two bad records leave no bits behind, so the output equals that of a list without them.
    EXPECT_EQ(bits, SceneDataWriter::WriteSceneData({WorkedRecord(), last}));
    EXPECT_EQ(CountErrors(capture), 2);
    // Objects are numbered from 1 in the message, so the second list entry is Object 2.
    EXPECT_TRUE(HasLine(capture, "Object 2 has palette index 16"));
    EXPECT_TRUE(HasLine(capture, "Object 3 has palette index -1"));

    std::string appended = "x";
    // The refusal comes before anything is written: the target keeps its old content, with no
    // partial record.
    EXPECT_FALSE(SceneDataWriter::AppendObjectRecord(appended, tooHigh));
    EXPECT_EQ(appended, "x");
}

// Without the full-width stand-in, the "!" after the colon would be read as a symbol
// in front of the data and shift every bit of it.
TEST(SceneDataWriterTest, ColonInTheNameCannotLeakIntoTheData) {
    const LogCapture capture;
    const std::string text = SceneDataWriter::ExportSceneData("Cats: go!", {WorkedRecord()});
    // The first ASCII colon is the separator, because the one in the name was written as U+FF1A,
    // whose UTF-8 bytes do not include ':'.
    EXPECT_EQ(text.substr(0, text.find(':')), "Cats\uFF1A go!");

    const auto level = LevelTextImport::ImportFromFile(text, PALETTE_CAPACITY);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->name, "Cats\uFF1A go!");
    // Equal bits show that nothing of the name was decoded as data.
    EXPECT_EQ(level->bits, SceneDataWriter::WriteSceneData({WorkedRecord()}));
    EXPECT_TRUE(level->complete);
}
