/*
 * Checks the encoding of a byte string as text over a table of 32 symbols, five bits to a symbol,
 * and the way back. Two tests pin the table itself, the next ones send worked, random and
 * malformed input through both directions, and the last ones decode text with foreign, missing or
 * no symbols. The helpers build expected text from table positions and count characters rather
 * than bytes, because symbols differ in their UTF-8 length. Random input comes from generators
 * with fixed seeds, so a failure repeats on the next run.
 */
#include "game/Build/DataTransformer.h"

#include "game/Build/Utf8.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// The values are positions in the table and must lie between 0 and 31, for they are used as
// indexes just as they come.
std::string Symbols(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values)
        AppendUtf8(text, DataTransformer::ALPHABET[static_cast<std::size_t>(value)]);
    return text;
}

// Steps by the length of each decoded character, so the three bytes of 喵 count once, just like the
// single byte of '!'.
int CountCharacters(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8At(text, i).length)
        ++count;
    return count;
}

// The bits are the characters '0' and '1', so each one enters the encoder as a whole byte.
std::string RandomBits(std::mt19937& random, std::size_t length) {
    std::string bits;
    for (std::size_t i = 0; i < length; ++i)
        bits += random() % 2 == 0 ? '0' : '1';
    return bits;
}
} // namespace

// Shared levels of every copy of the game are written with this table; any change to
// it, even a swap of two entries, breaks them all.
TEST(DataTransformerTest, AlphabetIsTheExchangeTable) {
    const std::u16string table(DataTransformer::ALPHABET.begin(), DataTransformer::ALPHABET.end());
    // The comparison fixes the length as well as the order: 32 entries, which is what lets one
    // symbol stand for five bits.
    EXPECT_EQ(table, u"喵咪呜嗷呼噜嘶汪。、「」『』《》【】—·!?,;()+=/%{}");
}

TEST(DataTransformerTest, AlphabetKeepsTheFormatsPromises) {
    std::set<char16_t> seen;
    for (std::size_t i = 0; i < DataTransformer::ALPHABET.size(); ++i) {
        const char16_t symbol = DataTransformer::ALPHABET[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen.insert(symbol).second) << "symbols must be distinct";
        // A surrogate would be only half a character, while the table is read one char16_t at a
        // time.
        EXPECT_FALSE(symbol >= 0xD800 && symbol <= 0xDFFF) << "one whole code unit";
        const bool letter = (symbol >= u'a' && symbol <= u'z') || (symbol >= u'A' && symbol <= u'Z');
        EXPECT_FALSE(letter || (symbol >= u'0' && symbol <= u'9')) << "no ASCII letter or digit";
        EXPECT_FALSE(symbol == u' ' || (symbol >= u'\t' && symbol <= u'\r')) << "no white space";
        EXPECT_NE(symbol, u':') << "the colon frames the level text";
        const bool ideograph = symbol >= 0x4E00 && symbol <= 0x9FFF;
        const bool ascii = symbol > 0x20 && symbol < 0x7F;
        // The position decides the kind: 0 to 7 are ideographs, 8 to 19 other signs outside ASCII,
        // and 20 to 31 ASCII punctuation, which takes a single byte in UTF-8.
        if (i < 8) {
            EXPECT_TRUE(ideograph);
        } else if (i < 20) {
            EXPECT_TRUE(!ideograph && !ascii);
        } else {
            EXPECT_TRUE(ascii);
        }
    }
}

TEST(DataTransformerTest, WorkedExamplesEncodeAndComeBack) {
    struct Case {
        std::string data;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", ""},
        // 00110 000(00): the two filler digits after the only byte are dropped again.
        {"0", Symbols({6, 0})},
        {"01", Symbols({6, 0, 24, 16})},
        {"0", "嘶喵"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(DataTransformer::EncodeDataToText(c.data), c.text);
        EXPECT_EQ(DataTransformer::DecodeTextToData(c.text), c.data);
    }
}

// With n bits given as n characters, the text needs 8n/5 symbols, rounded up. For 71 bits that is
// 568 / 5 = 113.6, hence 114 with filler in the last symbol; for 355 and 710 the division leaves
// no remainder.
TEST(DataTransformerTest, BitStringsOfWholeObjectsTakeEightCodeBitsPerBit) {
    std::mt19937 random(9);
    struct Case {
        std::size_t bits;
        int symbols;
    };
    for (const Case c : {Case{71, 114}, Case{355, 568}, Case{710, 1136}}) {
        const std::string bits = RandomBits(random, c.bits);
        const std::string text = DataTransformer::EncodeDataToText(bits);
        EXPECT_EQ(CountCharacters(text), c.symbols) << c.bits;
        EXPECT_EQ(DataTransformer::DecodeTextToData(text), bits);
    }
}

TEST(DataTransformerTest, AnyUtf8TextComesBack) {
    std::mt19937 random(17);
    // The pool mixes characters of one to four bytes. NUL must not end the text early, and U+FFFD
    // is valid input here, so it has to return as itself.
    const std::vector<char32_t> pool = {U'\0',     U'0',      U'1',      U'z',         U'\n',
                                        U'\u00E9', U'\u55B5', U'\uFFFD', U'\U0001F63A'};
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            AppendUtf8(text, pool[random() % pool.size()]);
        EXPECT_EQ(DataTransformer::DecodeTextToData(DataTransformer::EncodeDataToText(text)), text);
    }
}

TEST(DataTransformerTest, BytesThatAreNotUtf8DecodeToReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::string decoded;
    };
    // Some literals are split before "b" because a hex escape would otherwise take that letter in
    // as one more digit.
    const std::vector<Case> cases = {
        {"\xFF", "\uFFFD"},
        {"a\x80"
         "b",
         "a\uFFFDb"},
        // A cut three-byte sequence is one damaged run, and the ASCII after it survives.
        {"a\xE5\x96"
         "b",
         "a\uFFFDb"},
        // Overlong form and an encoded surrogate: no byte of either starts a valid run.
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x9F\x98", "\uFFFD"},
        {"\xF0\x9F\x98\xBA", "\U0001F63A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(DataTransformer::DecodeTextToData(DataTransformer::EncodeDataToText(c.bytes)), c.decoded);
    }
}

TEST(DataTransformerTest, ForeignCharactersAnywhereAreSkipped) {
    const std::string bits = "01100111010110";
    const std::string text = DataTransformer::EncodeDataToText(bits);
    std::vector<std::size_t> boundaries;
    // At the end of the text there is nothing to decode, so the step becomes 1: the end itself is
    // recorded as a boundary and the loop then stops.
    for (std::size_t i = 0; i <= text.size(); i += i < text.size() ? DecodeUtf8At(text, i).length : 1) {
        boundaries.push_back(i);
    }

    const std::vector<std::string> foreign = {" ",       "\n",     "\r\n",
                                              "\t",      "A",      "z",
                                              "7",       ":",      "\uFF01" /* full-width ! */,
                                              "\uFF1A",  "\u3000", "\U0001F63A",
                                              "\xFF",    "\x80",   "\xE5" /* a lead byte alone */,
                                              "\xE5\x96" /* 喵 cut short */};
    // The damaged inserts matter most in front of a symbol: a lone lead byte or a cut sequence
    // must not swallow the first byte of the symbol after it, or bits would be lost.
    for (const std::string& insert : foreign) {
        for (const std::size_t at : boundaries) {
            SCOPED_TRACE(testing::PrintToString(insert) + " at byte " + std::to_string(at));
            std::string damaged = text;
            damaged.insert(at, insert);
            EXPECT_EQ(DataTransformer::DecodeTextToData(damaged), bits);
        }
    }
}

TEST(DataTransformerTest, TextWithoutSymbolsDecodesToNothing) {
    for (const std::string text :
         {"", "Room", "hello world 123\n", "\uFF01\uFF1F\u2026\U0001F63A", "\xFF\xFE"}) {
        EXPECT_EQ(DataTransformer::DecodeTextToData(text), "") << testing::PrintToString(text);
    }
}

// Nothing in the text marks where a byte begins, so after a lost symbol the remaining bits all
// move up by five places and the bytes are cut at the wrong points.
TEST(DataTransformerTest, LosingASymbolDamagesEverythingAfterIt) {
    std::mt19937 random(3);
    const std::string bits = RandomBits(random, 71);
    const std::string text = DataTransformer::EncodeDataToText(bits);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8At(text, i).length)
        starts.push_back(i);

    for (const std::size_t lost : {std::size_t{0}, std::size_t{13}, std::size_t{60}}) {
        std::string damaged = text;
        // Removes the symbol with all its bytes, so the decoder meets a shorter but well-formed
        // text.
        damaged.erase(starts[lost], DecodeUtf8At(text, starts[lost]).length);
        const std::string decoded = DataTransformer::DecodeTextToData(damaged);
        // Only bytes completed before the gap survive: with symbol 13 lost, 13 * 5 = 65 bits
        // precede it, which makes 8 whole bytes and one stray bit.
        const std::size_t intact = lost * 5 / 8;
        EXPECT_EQ(decoded.substr(0, intact), bits.substr(0, intact)) << lost;
        EXPECT_NE(decoded.substr(intact), bits.substr(intact)) << lost;
    }
}
