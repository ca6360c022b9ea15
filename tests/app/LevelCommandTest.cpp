/*
 * Drives the level command end to end with its input held in memory, and checks the exit code,
 * standard output and standard error of each run. The same sample level goes through "bits",
 * "encode" and "decode", so the JSON, the bit string and the shared text are checked against one
 * another. Where the expected text is built with DataTransformer, the tests pin the name, the
 * colon and the bits, not the text encoding itself. Good levels exit with 0, even when values had
 * to be adjusted, while bad input exits with 2 and a single line of error.
 */
#include "app/LevelCommand.h"

#include "game/Build/DataTransformer.h"
#include "game/Build/SceneDataWriter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// The arguments begin at the subcommand, such as "encode", and the input stands in for standard
// input. The returned braces fill CommandRun by position, so its fields must stay in the order
// code, out, err.
CommandRun RunLevel(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunLevelCommand(args, in, out, err);
    return {code, out.str(), err.str()};
}

const std::string ROOM = R"({"name": "Room", "objects": [{"index": 3, "position": [1.5, 0, -2.25], "yaw": 90,
    "scale": 1, "physics": false, "high": false, "interest": true}]})";
// One object takes 71 bits: a 4-bit index, three 16-bit coordinates, 8 bits each of yaw and scale,
// then the physics, high and interest flags. A coordinate is a sign bit, 7 whole bits and 8
// fraction bits, so -2.25 is 1, 0000010, 01000000. Yaw counts steps of 360/255 degrees: 90 is
// 63.75 steps, stored as 64. Scale counts sixteenths, so 1 is 16.
const std::string ROOM_BITS = "0011"
                              "0000000110000000"
                              "0000000000000000"
                              "1000001001000000"
                              "01000000"
                              "00010000"
                              "001";
} // namespace

TEST(LevelCommandTest, BitsPrintsTheSceneDataBitString) {
    const CommandRun run = RunLevel({"bits"}, ROOM);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, ROOM_BITS + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(LevelCommandTest, EncodePrintsOneLineOfSharedLevelText) {
    const CommandRun run = RunLevel({"encode"}, ROOM);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "Room:" + DataTransformer::EncodeDataToText(ROOM_BITS) + "\n");
    EXPECT_EQ(run.err, "") << "the writer's diagnostics stay out of the output";
}

// Values come back as stored, not as typed: yaw 90 was kept as step 64, and 64 * 360 / 255 prints
// as 90.35294. The position and scale fit their steps exactly and return unchanged.
TEST(LevelCommandTest, DecodePrintsValuesAsReadBack) {
    const CommandRun encoded = RunLevel({"encode"}, ROOM);
    const CommandRun run = RunLevel({"decode"}, encoded.out);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, R"({"name":"Room","bits":")" + ROOM_BITS +
                           R"(","objects":[{"index":3,"position":[1.5,0.0,-2.25],"yaw":90.35294,"scale":1.0,)"
                           R"("physics":false,"high":false,"interest":true}]})"
                           "\n");
}

// Rounding may happen on the first encode only; reading the result back and encoding it again must
// not drift.
TEST(LevelCommandTest, DecodeOutputEncodesToTheSameText) {
    // The first object's values fall between the format's steps, the second leaves out yaw, scale
    // and physics, and the name is not ASCII.
    const std::string level = R"({"name": "双层", "objects": [
        {"index": 0, "position": [-3.3, 1.25, 4.999], "yaw": 200.5, "scale": 2.3, "physics": true},
        {"index": 15, "position": [0, 0, 0], "high": true, "interest": true}]})";
    const CommandRun first = RunLevel({"encode"}, level);
    const CommandRun decoded = RunLevel({"decode"}, first.out);
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    // The decoded JSON also carries a "bits" field, which encode has to accept although it refuses
    // unknown fields.
    const CommandRun second = RunLevel({"encode"}, decoded.out);
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);

    const auto json = nlohmann::json::parse(decoded.out);
    EXPECT_EQ(json["objects"][1]["yaw"], 0.0);
    EXPECT_EQ(json["objects"][1]["scale"], 1.0);
    // Scale is cut down rather than rounded: 2.3 * 16 = 36.8 is stored as 36, and 36 / 16 = 2.25.
    EXPECT_EQ(json["objects"][0]["scale"], 2.25);
}

TEST(LevelCommandTest, EmptyLevelEncodesToNameAndColon) {
    EXPECT_EQ(RunLevel({"encode"}, R"({"name": "Empty", "objects": []})").out, "Empty:\n");
    EXPECT_EQ(RunLevel({"bits"}, R"({"name": "Empty", "objects": []})").out, "\n");
}

TEST(LevelCommandTest, BadInputGetsOneLineAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        // Only a part of the expected message, looked for anywhere in the error output.
        std::string err;
    };
    // One whole object followed by 3 spare bits, so the reader starts a second object and runs out
    // inside its 4-bit index.
    const std::string cut = "Cut:" + DataTransformer::EncodeDataToText(ROOM_BITS + "001");
    // The cases run from wrong arguments through broken JSON and bad fields to text that fails to
    // decode. An index has 4 bits, hence the limit of 15. The long field name is matched only by
    // its beginning, so the message is free to shorten it.
    const std::vector<Case> cases = {
        {{}, "", "usage: dotcat level"},
        {{"play"}, ROOM, "usage: dotcat level"},
        {{"encode", "extra"}, ROOM, "usage: dotcat level"},
        {{"encode"}, "", "Invalid level JSON: parse error"},
        {{"encode"}, "{\"name\": ", "Invalid level JSON: parse error"},
        {{"encode"}, "[]", "Invalid level JSON: the level must be an object"},
        {{"bits"},
         R"({"name": "R", "objects": [{"index": 1, "position": [1e400, 0, 0]}]})",
         "Invalid level JSON: number overflow"},
        {{"encode"}, R"({"objects": []})", "Invalid level JSON: \"name\" must be a string"},
        {{"encode"}, R"({"name": 7, "objects": []})", "Invalid level JSON: \"name\" must be a string"},
        {{"encode"}, R"({"name": "R"})", "Invalid level JSON: \"objects\" must be a list"},
        {{"encode"}, R"({"name": "R", "objects": [], "colour": 1})", "unknown field \"colour\""},
        {{"bits"}, R"({"name": "R", "objects": [3]})", "objects[0] must be an object"},
        {{"bits"}, R"({"name": "R", "objects": [{"position": [0, 0, 0]}]})", "objects[0].index must be"},
        {{"bits"}, R"({"name": "R", "objects": [{"index": 16, "position": [0, 0, 0]}]})", "from 0 to 15"},
        {{"bits"}, R"({"name": "R", "objects": [{"index": -1, "position": [0, 0, 0]}]})", "from 0 to 15"},
        {{"bits"}, R"({"name": "R", "objects": [{"index": 1.5, "position": [0, 0, 0]}]})", "from 0 to 15"},
        {{"bits"}, R"({"name": "R", "objects": [{"index": 1}]})", "objects[0].position must be"},
        {{"bits"}, R"({"name": "R", "objects": [{"index": 1, "position": [0, 0]}]})", "three numbers"},
        {{"bits"},
         R"({"name": "R", "objects": [{"index": 1, "position": [0, "0", 0]}]})",
         "objects[0].position[1] must be a number"},
        {{"bits"},
         R"({"name": "R", "objects": [{"index": 1, "position": [0, 0, 0], "yaw": "90"}]})",
         "objects[0].yaw must be a number"},
        {{"bits"},
         R"({"name": "R", "objects": [{"index": 1, "position": [0, 0, 0], "high": 1}]})",
         "objects[0].high must be true or false"},
        {{"bits"},
         R"({"name": "R", "objects": [{"index": 1, "position": [0, 0, 0], "intrest": true}]})",
         "objects[0] has an unknown field \"intrest\""},
        {{"decode"}, "", "Invalid file format: Missing ':' separator."},
        {{"decode"}, "Room without colon\n", "Invalid file format: Missing ':' separator."},
        {{"decode"}, "Room:\n", "Failed to decode data from text."},
        {{"encode"}, std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
        {{"encode"},
         R"({"name": "R", "objects": [], ")" + std::string(10000, 'k') + R"(": 1})",
         "unknown field \"kkkkkkkkkk"},
        {{"decode"}, "Room:hello, world\n", "Failed to decode data from text."},
        {{"decode"}, cut, "Error while importing data: the bit string ends inside a field of 4 bits"},
        {{"decode"},
         "Bad:" + DataTransformer::EncodeDataToText("001x"),
         "Error while importing data: character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.input);
        const CommandRun run = RunLevel(c.args, c.input);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Needed before the next check: on an empty string find gives npos and size() - 1 wraps
        // round to the same value, so the two would compare equal.
        ASSERT_FALSE(run.err.empty());
        // The first newline being the last character means there is one line and that it is ended.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "exactly one line";
    }
}

TEST(LevelCommandTest, FieldsOutsideTheFormatAreNamedOnStderrAndWrittenAsTheFormatDefines) {
    const std::string wild = R"({"name": "R", "objects": [{"index": 1, "position": [0, 0, 0]},
        {"index": 2, "position": [130.5, 0, -1e300], "yaw": 400, "scale": 20}]})";
    // What the format can hold of the wild level. A coordinate's whole part stops at 127 while its
    // fraction stays, so 130.5 becomes 127.5 and -1e300 becomes -127. Yaw wraps, 400 - 360 = 40,
    // and scale stops at 255 / 16 = 15.9375.
    const std::string tame = R"({"name": "R", "objects": [{"index": 1, "position": [0, 0, 0]},
        {"index": 2, "position": [127.5, 0, -127], "yaw": 40, "scale": 15.9375}]})";
    for (const char* command : {"encode", "bits"}) {
        SCOPED_TRACE(command);
        const CommandRun run = RunLevel({command}, wild);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, RunLevel({command}, tame).out);
        // The notes name the value as it will be read back, so yaw 40 shows as step 28, 28 * 360 /
        // 255 = 39.52941.
        EXPECT_EQ(run.err,
                  std::string("dotcat level ") + command +
                      ": objects[1].position[0] 130.5 is outside -127.99609375..127.99609375; "
                      "written as 127.5\n"
                      "dotcat level " +
                      command +
                      ": objects[1].position[2] -1e+300 is outside -127.99609375..127.99609375; "
                      "written as -127.0\n"
                      "dotcat level " +
                      command +
                      ": objects[1].yaw 400 is outside 0..360; written as the same direction, 39.52941\n"
                      "dotcat level " +
                      command + ": objects[1].scale 20 is outside 0..15.9375; written as 15.9375\n");
    }
    // Values within range are written without a note, even where a step rounds them, as it does
    // yaw 40.
    EXPECT_EQ(RunLevel({"encode"}, tame).err, "");
}
