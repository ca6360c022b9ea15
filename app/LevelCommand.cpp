/*
 * Turns a level described as JSON into the shared text or its bit string, and a shared text back
 * into JSON. For encode and bits the whole input is checked into a LevelInput before the writer
 * runs; a malformed field throws an InputError, while an out-of-range value is only noted. Decode
 * goes through the importer instead and takes its error message from the captured log.
 * RunLevelCommand picks the path, turns exceptions into one line on err and keeps the result alone
 * on out.
 */
#include "app/LevelCommand.h"
#include "app/Usage.h"

#include "engine/core/Log.h"
#include "engine/io/Utf8.h"
#include "game/Build/LevelTextImport.h"
#include "game/Build/SceneDataReader.h"
#include "game/Build/SceneDataWriter.h"
#include "game/Build/Utf8.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Json.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace {
constexpr int EXIT_BAD_INPUT = 2;

// A user-facing fault in the records given on stdin.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelInput {
    std::string name;
    std::vector<ObjectRecord> objects;
    // Fields the format cannot hold as given, said on stderr; the output is what
    // the format defines for them all the same.
    std::vector<std::string> outOfRange;
};

// The largest coordinate and scale the format holds.
constexpr float kMaxCoordinate = 127.99609375f;
constexpr float kMaxScale = 15.9375f;

// `where` is the path of the field, such as objects[2].yaw, and opens the message.
float ReadNumber(const Json& value, const std::string& where) {
    if (!value.is_number()) throw InputError(where + " must be a number");
    // Beyond a float the value is out of the format's range anyway; the cast itself must not overflow.
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value.get<double>(), -limit, limit));
}

std::string Shown(float value) {
    return Json(JsonFloat(value)).dump();
}

// What reading the field back gives for the bits written from `value`.
float CoordinateAsWritten(float value) {
    // Writing the bits and reading them back shows what the format really yields, without a second
    // copy of its rounding rules here that could drift from the writer's. The text holds just this
    // one field, so reading starts at bit 0.
    int bitIndex = 0;
    return SceneDataReader::Read16BitFloatFromBits(
        Utf8ToUtf16(SceneDataWriter::Convert16BitFloatBinary(value)), bitIndex);
}
float YawAsWritten(float value) {
    int bitIndex = 0;
    return SceneDataReader::Read8BitRotationFromBits(
        Utf8ToUtf16(SceneDataWriter::Convert8BitRotationBinary(value)), bitIndex);
}
float ScaleAsWritten(float value) {
    int bitIndex = 0;
    return SceneDataReader::Read8BitScaleFromBits(Utf8ToUtf16(SceneDataWriter::Convert8BitScaleBinary(value)),
                                                  bitIndex);
}

// The value as the input wrote it.
std::string Given(const Json& value) {
    // Cut short so that a number with very many digits cannot flood the note.
    return Utf8::Prefix(value.dump(), 24);
}

void NoteOutOfRange(const Json& object, const ObjectRecord& record, const std::string& where,
                    std::vector<std::string>& notes) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float v = record.position[axis];
        // The test uses the narrowed float but the note quotes the JSON, so a value of 1e300 is
        // shown as 1e+300 and not as the largest float it was clamped to.
        if (std::fabs(v) > kMaxCoordinate)
            notes.push_back(Str(where, ".position[", axis, "] ", Given(object["position"][axis]),
                                " is outside -127.99609375..127.99609375; written as ",
                                Shown(CoordinateAsWritten(v))));
    }
    // The range is half open, so 360 itself is noted. A missing yaw keeps its default of 0 and
    // never gets here, which matters because operator[] on a const object must not be given an
    // absent key.
    if (record.yaw < 0.0f || record.yaw >= 360.0f)
        notes.push_back(Str(where, ".yaw ", Given(object["yaw"]),
                            " is outside 0..360; written as the same direction, ",
                            Shown(YawAsWritten(record.yaw))));
    // The default scale of 1 is in range as well, so the key is present whenever this note is
    // made.
    if (record.scale < 0.0f || record.scale > kMaxScale)
        notes.push_back(Str(where, ".scale ", Given(object["scale"]), " is outside 0..15.9375; written as ",
                            Shown(ScaleAsWritten(record.scale))));
}

bool ReadFlag(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    // An absent flag is false. A present one has to be a real boolean: 0, 1 and "true" are
    // refused.
    if (found == object.end()) return false;
    if (!found->is_boolean()) throw InputError(where + "." + key + " must be true or false");
    return found->get<bool>();
}

ObjectRecord ReadObject(const Json& object, const std::string& where) {
    if (!object.is_object()) throw InputError(where + " must be an object");
    for (const auto& field : object.items()) {
        const std::string& key = field.key();
        // A misspelt optional field would otherwise be dropped in silence and its default used:
        // "hight": true would give an object that is not high.
        if (key != "index" && key != "position" && key != "yaw" && key != "scale" && key != "physics" &&
            key != "high" && key != "interest") {
            throw InputError(where + " has an unknown field \"" + Utf8::Prefix(key, 40) + "\"");
        }
    }

    ObjectRecord record;
    const auto index = object.find("index");
    // The tests run left to right, so the value is read only once it is known to be present and an
    // integer. 3.0 is refused, since the parser keeps it as a floating-point number.
    if (index == object.end() || !index->is_number_integer() || index->get<long long>() < 0 ||
        index->get<long long>() >= PALETTE_CAPACITY) {
        throw InputError(where + ".index must be a whole number from 0 to " +
                         std::to_string(PALETTE_CAPACITY - 1));
    }
    record.index = index->get<int>();

    const auto position = object.find("position");
    // The size is settled here, so the loop below can index all three axes without checking.
    if (position == object.end() || !position->is_array() || position->size() != 3) {
        throw InputError(where + ".position must be a list of three numbers");
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        record.position[axis] =
            ReadNumber((*position)[axis], where + ".position[" + std::to_string(axis) + "]");
    }

    // An absent yaw or scale leaves the value that ObjectRecord starts with.
    if (const auto yaw = object.find("yaw"); yaw != object.end())
        record.yaw = ReadNumber(*yaw, where + ".yaw");
    if (const auto scale = object.find("scale"); scale != object.end()) {
        record.scale = ReadNumber(*scale, where + ".scale");
    }
    record.physics = ReadFlag(object, "physics", where);
    record.high = ReadFlag(object, "high", where);
    record.interest = ReadFlag(object, "interest", where);
    return record;
}

LevelInput ReadLevelInput(const std::string& text) {
    Json level;
    std::string why;
    // A syntax error, a number beyond a double (1e400) or nesting too deep.
    if (!TryParseJson(text, level, &why)) throw InputError(why);
    if (!level.is_object()) throw InputError("the level must be an object with \"name\" and \"objects\"");
    for (const auto& field : level.items()) {
        // "bits" is accepted so that the output of decode can be fed back in; the
        // objects alone define the bits.
        if (field.key() != "name" && field.key() != "objects" && field.key() != "bits") {
            throw InputError("the level has an unknown field \"" + Utf8::Prefix(field.key(), 40) + "\"");
        }
    }

    LevelInput input;
    const auto name = level.find("name");
    if (name == level.end() || !name->is_string()) throw InputError("\"name\" must be a string");
    input.name = name->get<std::string>();

    const auto objects = level.find("objects");
    if (objects == level.end() || !objects->is_array()) throw InputError("\"objects\" must be a list");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const std::string where = "objects[" + std::to_string(i) + "]";
        input.objects.push_back(ReadObject((*objects)[i], where));
        // Has to follow ReadObject, which has proved that the position holds three numbers; the
        // notes index it unchecked.
        NoteOutOfRange((*objects)[i], input.objects.back(), where, input.outOfRange);
    }
    return input;
}

// The float as its shortest decimal, so the JSON shows 90.35294 rather than the
// 90.35294342041016 of the same value widened to double.
double ShortestDecimal(float value) {
    char text[32];
    // Adds one significant digit at a time until the text reads back as the same float. 15.9375
    // fails as 2e+01, 16, 15.9, 15.94 and 15.938 and is taken at six digits. Nine digits tell any
    // two finite floats apart, so a finite value returns from inside the loop.
    for (int digits = 1; digits < 10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    // Left for NaN, which compares equal to nothing, itself included.
    return static_cast<double>(value);
}

Json DescribeLevel(const ImportedLevel& level) {
    Json objects = Json::array();
    for (const ObjectRecord& record : level.objects) {
        objects.push_back(Json{
            {"index", record.index},
            {"position",
             {ShortestDecimal(record.position[0]), ShortestDecimal(record.position[1]),
              ShortestDecimal(record.position[2])}},
            {"yaw", ShortestDecimal(record.yaw)},
            {"scale", ShortestDecimal(record.scale)},
            {"physics", record.physics},
            {"high", record.high},
            {"interest", record.interest},
        });
    }
    return Json{{"name", level.name}, {"bits", level.bits}, {"objects", std::move(objects)}};
}

std::optional<std::string> FirstError(const LogCapture& capture) {
    for (const LogLine& line : capture.Lines()) {
        // Later errors are dropped, which keeps the answer to a single message.
        if (line.level == LogLevel::Error) return line.text;
    }
    return std::nullopt;
}

int Decode(const std::string& text, std::ostream& out, std::ostream& err) {
    // Has to exist before the import runs, since FirstError looks for the importer's message in
    // it.
    const LogCapture capture;
    // Every index a text can hold has a template here, since no palette is at hand.
    const auto level = LevelTextImport::ImportFromFile(text, PALETTE_CAPACITY);
    // A level returned without `complete` set fails just like no level at all, so nothing partial
    // reaches out.
    if (!level || !level->complete) {
        err << FirstError(capture).value_or("Failed to decode data from text.") << '\n';
        return EXIT_BAD_INPUT;
    }
    // The name is the player's own text and need not be valid UTF-8.
    out << DescribeLevel(*level).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}
} // namespace

int RunLevelCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    if (args.size() != 1 || (args[0] != "encode" && args[0] != "bits" && args[0] != "decode")) {
        const std::string usage = Usage::Of("level");
        // Keeps the usage text up to and including its first newline, so that bad arguments get
        // one line.
        err << usage.substr(0, usage.find('\n') + 1);
        return EXIT_BAD_INPUT;
    }
    // Reads to the end of the stream with spaces and line breaks kept, so the JSON may span many
    // lines.
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        if (args[0] == "decode") return Decode(input, out, err);
        const LevelInput level = ReadLevelInput(input);
        // The writer's diagnostic lines are not part of the output.
        const LogCapture capture;
        if (args[0] == "bits") {
            out << SceneDataWriter::WriteSceneData(level.objects) << '\n';
        } else {
            out << SceneDataWriter::ExportSceneData(level.name, level.objects) << '\n';
        }
        // The notes come after the result and leave the exit code at 0: the level was still
        // written, though not quite as given.
        for (const std::string& note : level.outOfRange)
            err << "dotcat level " << args[0] << ": " << note << '\n';
    } catch (const InputError& failure) {
        // InputError derives from std::exception, so this handler has to stand before the general
        // one, which would otherwise take its failures.
        err << "Invalid level JSON: " << failure.what() << '\n';
        return EXIT_BAD_INPUT;
    } catch (const std::exception& failure) {
        err << "dotcat level " << args[0] << ": " << failure.what() << '\n';
        return EXIT_BAD_INPUT;
    }
    return 0;
}
