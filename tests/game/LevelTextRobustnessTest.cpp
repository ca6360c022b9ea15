// Seeded random texts through the decoder and the importer: whatever a clipboard may
// hold, neither crashes, hangs or gives a result that breaks the format's promises.
#include "engine/core/Log.h"
#include "game/Build/DataTransformer.h"
#include "game/Build/LevelTextImport.h"
#include "game/Build/SceneDataWriter.h"
#include "game/Build/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
// Tens of thousands of imports would otherwise pile up millions of captured lines.
class DiscardedLog {
public:
    // SetSink returns the sink it replaces, so the member initialiser both silences the log and
    // saves what the destructor puts back. Lines are discarded for exactly the lifetime of this
    // object.
    DiscardedLog() : _previous(Log::SetSink([](const LogLine&) {})) {}
    ~DiscardedLog() { Log::SetSink(std::move(_previous)); }
    // A copy would hold the same previous sink and restore it as soon as the first of the two is
    // destroyed, which would end the silence early.
    DiscardedLog(const DiscardedLog&) = delete;
    DiscardedLog& operator=(const DiscardedLog&) = delete;

private:
    Log::Sink _previous;
};

// Walks the text one decoded character at a time and stops at the first malformed one. The loop
// relies on a valid step having a length of at least 1; a zero would keep it in place.
bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8At(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

// The limits are the largest values the bit fields can hold: 127 + 255/256 for a coordinate, 255
// steps of 360/255 for yaw, so 360 itself is allowed, and 255/16 = 15.9375 for scale.
bool InRange(const ObjectRecord& record) {
    if (record.index < 0 || record.index >= PALETTE_CAPACITY) return false;
    for (const float component : record.position) {
        // Written as a negated "<=" so that NaN is rejected too: a comparison with NaN is false,
        // and "> limit" would let it pass.
        if (!(std::fabs(component) <= 127.99609375f)) return false;
    }
    return record.yaw >= 0.0f && record.yaw <= 360.0f && record.scale >= 0.0f && record.scale <= 15.9375f;
}

// Empty when the input keeps every promise, else what it broke.
std::string CheckText(const std::string& text) {
    const std::string decoded = DataTransformer::DecodeTextToData(text);
    if (!IsValidUtf8(decoded)) return "decoded text is not UTF-8";
    // The comparison is made on the data, not on the text: the input may hold characters that
    // encoding does not bring back, but what was decoded from it has to be stable.
    if (DataTransformer::DecodeTextToData(DataTransformer::EncodeDataToText(decoded)) != decoded) {
        return "decoded text does not survive a round trip";
    }

    const auto level = LevelTextImport::ImportFromFile(text, PALETTE_CAPACITY);
    if (level && level->complete) {
        // Counted in UTF-16 units, the form the field readers work on. A stray U+FFFD takes three
        // bytes in UTF-8 but fills one bit position, so the byte count would be wrong. With 71
        // bits to a record, 142 units must give two objects, and 150 cannot be a complete import.
        const std::size_t bits = Utf8ToUtf16(level->bits).size();
        if (bits % OBJECT_RECORD_BITS != 0) return "complete import of a cut record";
        if (level->objects.size() != bits / OBJECT_RECORD_BITS) return "records lost without a failure";
    }
    // Records of an incomplete import are checked as well, since those read before the failure are
    // still handed out.
    if (level) {
        for (const ObjectRecord& record : level->objects) {
            if (!InRange(record)) return "record outside the fields' ranges";
        }
    }

    std::vector<ObjectRecord> objects;
    // The raw text is passed as if it were a bit string. Its outcome is not judged here; the call
    // just has to return.
    LevelTextImport::ImportFromBinaryString(text, PALETTE_CAPACITY, objects);
    return "";
}

void CheckMany(int count, const std::function<std::string(std::mt19937&)>& makeText) {
    const DiscardedLog silence;
    // A fixed seed gives the same texts on each run, so a reported failure can be repeated. The
    // generators take raw draws modulo a range, because the standard fixes the output of mt19937
    // but not that of the distribution classes.
    std::mt19937 random(20240609u + static_cast<unsigned>(count));
    int broken = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = makeText(random);
        const std::string fault = CheckText(text);
        // The counter is raised for each broken text, but the text is printed just for the first
        // three, so a widespread fault does not flood the output. The total is reported at the
        // end.
        if (!fault.empty() && ++broken <= 3)
            ADD_FAILURE() << fault << " for " << testing::PrintToString(text);
    }
    EXPECT_EQ(broken, 0);
}

std::string Symbol(std::mt19937& random) {
    std::string text;
    AppendUtf8(text, DataTransformer::ALPHABET[random() % DataTransformer::ALPHABET.size()]);
    return text;
}

std::string Foreign(std::mt19937& random) {
    // Mixes well-formed characters outside the expected data with malformed UTF-8: a lone
    // continuation byte, a sequence cut short, an encoded surrogate and a value beyond U+10FFFF.
    // The NUL needs the count constructor, because a string made from a literal would end at it
    // and be empty.
    static const std::vector<std::string> pool = {" ",
                                                  "\n",
                                                  "\r\n",
                                                  "\t",
                                                  ":",
                                                  "A",
                                                  "z",
                                                  "0",
                                                  "1",
                                                  "\uFF01",
                                                  "\uFF0C",
                                                  "\uFF1A",
                                                  "\u2026",
                                                  "\uFFFD",
                                                  "\U0001F63A",
                                                  "\xFF",
                                                  "\x80",
                                                  "\xC0",
                                                  "\xE5",
                                                  "\xE5\x96",
                                                  "\xED\xA0\x80",
                                                  "\xF4\x90\x80\x80",
                                                  std::string(1, '\0')};
    return pool[random() % pool.size()];
}
} // namespace

TEST(LevelTextRobustnessTest, ArbitraryBytes) {
    CheckMany(20000, [](std::mt19937& random) {
        // Lengths run from 0 to 299, so the empty text is covered too.
        std::string text(random() % 300, '\0');
        for (char& c : text)
            c = static_cast<char>(random());
        return text;
    });
}

TEST(LevelTextRobustnessTest, AlphabetMixedWithForeignCharacters) {
    CheckMany(20000, [](std::mt19937& random) {
        // A quarter of the texts start without the name and colon. The foreign pool contains a
        // colon, so even those may be split somewhere in the middle.
        std::string text = random() % 4 == 0 ? "" : "Name:";
        const int length = static_cast<int>(random() % 700);
        for (int i = 0; i < length; ++i)
            text += random() % 8 == 0 ? Foreign(random) : Symbol(random);
        return text;
    });
}

// Bit strings that are nearly right reach deep into the record loop: cut records,
// stray characters in flags and in integer fields, indices without template.
TEST(LevelTextRobustnessTest, NearlyValidBitStrings) {
    CheckMany(20000, [](std::mt19937& random) {
        // Up to 6 * 71 - 1 = 425 characters, which is at most five whole records and a cut sixth.
        std::string bits(random() % (6 * OBJECT_RECORD_BITS), '0');
        for (char& c : bits)
            c = random() % 2 == 0 ? '0' : '1';
        const int strays = static_cast<int>(random() % 3);
        // The emptiness test comes first because the index is taken modulo the size. A stray may
        // be a byte that is not valid UTF-8, may turn out to be '0' or '1', and may hit the same
        // place twice.
        for (int i = 0; i < strays && !bits.empty(); ++i)
            bits[random() % bits.size()] = static_cast<char>(random());
        return "Bits:" + DataTransformer::EncodeDataToText(bits);
    });
}

TEST(LevelTextRobustnessTest, DamagedSharedLevels) {
    CheckMany(20000, [](std::mt19937& random) {
        std::vector<ObjectRecord> records(1 + random() % 5);
        for (ObjectRecord& record : records) {
            record.index = static_cast<int>(random() % PALETTE_CAPACITY);
            // x runs from -100.0 to 99.9 in tenths, so both signs and fractions that need
            // truncation occur.
            record.position = {static_cast<float>(random() % 2000) / 10.0f - 100.0f, 0.5f, -3.0f};
            record.yaw = static_cast<float>(random() % 360);
        }
        std::string text = SceneDataWriter::ExportSceneData("Shared", records);
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < edits; ++i) {
            // "Shared:" is seven bytes long, so edits start behind the colon and leave the name
            // whole. The modulo needs data to remain there, which is why the list has at least one
            // record.
            const std::size_t at = 7 + random() % (text.size() - 7);
            switch (random() % 3) {
            case 0:
                // Offsets and lengths are bytes, so an edit can split a multi-byte symbol. Near
                // the end, erase stops at the end of the string.
                text.erase(at, 1 + random() % 3);
                break;
            case 1:
                text.insert(at, Symbol(random));
                break;
            default:
                text.insert(at, Foreign(random));
                break;
            }
        }
        return text;
    });
}
