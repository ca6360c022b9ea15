/*
 * Pins down how level text is taken apart: it is split at the first colon into name and data, and
 * fixed-width fields are then read from a string of bit characters. The field readers take the bit
 * index by reference and move it past what they read, so calls made in record order walk through
 * the data. Numeric fields throw BitReadError on cut or non-binary input, while a flag or a sign
 * treats whatever is not '1' as off.
 */
#include "game/Build/SceneDataReader.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

TEST(SceneDataReaderTest, NameEndsAtTheFirstColon) {
    struct Case {
        std::string text;
        std::string name;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"Room:喵咪", "Room", "喵咪"},
        {":喵咪", "", "喵咪"},
        {"Room:", "Room", ""},
        {":", "", ""},
        {"a:b:c", "a", "b:c"},
        {"客厅：二:喵", "客厅：二", "喵"}, // the full-width colon is part of the name
    };
    const LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(SceneDataReader::ExtractLevelName(c.text), c.name) << c.text;
        EXPECT_EQ(SceneDataReader::ExtractEncodedData(c.text), c.data) << c.text;
    }
    // An empty name or empty data is a valid result and logs nothing; a missing colon is what
    // counts as an error.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(SceneDataReaderTest, TextWithoutColonHasNeitherNameNorData) {
    for (const std::string text : {"", "Room", "Room喵咪", "Room\uFF1A喵"}) {
        const LogCapture capture;
        EXPECT_EQ(SceneDataReader::ExtractLevelName(text), std::nullopt);
        EXPECT_EQ(SceneDataReader::ExtractEncodedData(text), std::nullopt);
        // Two lines because both functions were called, and each one reports the missing colon
        // itself.
        ASSERT_EQ(capture.Lines().size(), 2u);
        for (const LogLine& line : capture.Lines()) {
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_EQ(line.text, "Invalid file format: Missing ':' separator.");
        }
    }
}

TEST(SceneDataReaderTest, IntegerFieldsReadAndAdvance) {
    // The literals join into one string of 4 + 7 + 8 = 19 bits holding 3, 127 and 128, read back
    // without gaps.
    const std::u16string bits = u"0011"
                                u"1111111"
                                u"10000000";
    int bitIndex = 0;
    EXPECT_EQ(SceneDataReader::ReadIntFromBits(bits, bitIndex, 4), 3);
    EXPECT_EQ(bitIndex, 4);
    EXPECT_EQ(SceneDataReader::ReadIntFromBits(bits, bitIndex, 7), 127);
    EXPECT_EQ(SceneDataReader::ReadIntFromBits(bits, bitIndex, 8), 128);
    EXPECT_EQ(bitIndex, 19);
    // The index now stands at the end of the text, and a field of zero bits there gives 0 instead
    // of throwing.
    EXPECT_EQ(SceneDataReader::ReadIntFromBits(bits, bitIndex, 0), 0);
}

TEST(SceneDataReaderTest, IntegerFieldFailsOnShortOrNonBinaryText) {
    struct Case {
        std::u16string bits;
        int bitIndex;
        int bitLength;
    };
    // Covers fields that run past the end, start behind it or start before 0, and characters other
    // than '0' and '1', which are refused here instead of being read as zero.
    const std::vector<Case> cases = {
        {u"001", 0, 4},
        {u"", 0, 1},
        {u"0011", 1, 4},
        {u"0011", 5, 1},
        {u"0011", -1, 2},
        {u"0021", 0, 4},
        {u"01 1", 0, 4},
        {u"0\uFFFD11", 0, 4},
        {u"\0"
         u"011",
         0, 4},
        {u"0011", 0, 40},
    };
    for (const Case& c : cases) {
        // The reader changes the index through a reference, so it gets a copy and the case stays
        // constant.
        int bitIndex = c.bitIndex;
        EXPECT_THROW(SceneDataReader::ReadIntFromBits(c.bits, bitIndex, c.bitLength), BitReadError)
            << c.bitIndex << " " << c.bitLength;
    }
}

TEST(SceneDataReaderTest, FlagIsTrueOnlyForOne) {
    const std::u16string bits = u"10x\uFFFD ";
    int bitIndex = 0;
    std::vector<bool> flags;
    // Ends because each read moves the index by one, stray characters included. The index is then
    // at the end, where a further read has to throw.
    while (bitIndex < static_cast<int>(bits.size()))
        flags.push_back(SceneDataReader::ReadBoolFromBits(bits, bitIndex));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_THROW(SceneDataReader::ReadBoolFromBits(bits, bitIndex), BitReadError);
}

// One sign character, seven integer bits and eight fraction bits. 1 0000010 01000000 is -(2 +
// 64/256) = -2.25. Multiples of 1/256 in this range are exact in a float, so the values can be
// compared for equality.
TEST(SceneDataReaderTest, CoordinatesReadAsSignAndMagnitudeIn256ths) {
    struct Case {
        std::u16string bits;
        float value;
    };
    const std::vector<Case> cases = {
        {u"0000000110000000", 1.5f},
        {u"1000001001000000", -2.25f},
        {u"0000000000000001", 0.00390625f},
        {u"0111111111111111", 127.99609375f},
        {u"1111111111111111", -127.99609375f},
        {u"0111111110000000", 127.5f},
        // Only '1' makes the value negative.
        {u"x000000110000000", 1.5f},
    };
    for (const Case& c : cases) {
        int bitIndex = 0;
        EXPECT_EQ(SceneDataReader::Read16BitFloatFromBits(c.bits, bitIndex), c.value);
        EXPECT_EQ(bitIndex, 16);
    }
}

TEST(SceneDataReaderTest, TruncatedNegativeCoordinateReadsAsPlainZero) {
    int bitIndex = 0;
    const float value = SceneDataReader::Read16BitFloatFromBits(u"1000000000000000", bitIndex);
    EXPECT_EQ(value, 0.0f);
    // -0.0f compares equal to 0.0f, so the sign has to be checked separately. The writer produces
    // this very pattern for small negative values such as -0.001.
    EXPECT_FALSE(std::signbit(value));
}

TEST(SceneDataReaderTest, CoordinateFailsOnDamagedOrCutField) {
    // A stray digit, a field one character short, and a sign with no magnitude behind it.
    for (const std::u16string bits : {u"0000000120000000", u"000000011000000", u"1"}) {
        int bitIndex = 0;
        EXPECT_THROW(SceneDataReader::Read16BitFloatFromBits(bits, bitIndex), BitReadError);
    }
}

// Both readers get the same eight bits: yaw is the value times 360/255, scale is the value over
// 16. 00100100 is 36, which gives a scale of 2.25 and about 50.8 degrees.
TEST(SceneDataReaderTest, YawAndScaleReadBack) {
    struct Case {
        std::u16string bits;
        float yaw;
        float scale;
    };
    const std::vector<Case> cases = {
        {u"00000000", 0.0f, 0.0f},
        {u"00000001", 360.0f / 255.0f, 0.0625f},
        {u"00010000", 16.0f * 360.0f / 255.0f, 1.0f},
        {u"00100100", 36.0f * 360.0f / 255.0f, 2.25f},
        {u"01000000", 23040.0f / 255.0f, 4.0f}, // 90.35294 degrees
        {u"11111111", 360.0f, 15.9375f},
    };
    for (const Case& c : cases) {
        int yawIndex = 0;
        int scaleIndex = 0;
        EXPECT_EQ(SceneDataReader::Read8BitRotationFromBits(c.bits, yawIndex), c.yaw);
        EXPECT_EQ(SceneDataReader::Read8BitScaleFromBits(c.bits, scaleIndex), c.scale);
        EXPECT_EQ(yawIndex, 8);
        EXPECT_EQ(scaleIndex, 8);
    }
    int bitIndex = 0;
    // This is what a yaw of 90 comes back as: 63.75 steps are written as 64, and 64 * 360 / 255 =
    // 90.353.
    EXPECT_NEAR(SceneDataReader::Read8BitRotationFromBits(u"01000000", bitIndex), 90.353f, 0.001f);
}
