/*
 * Checks text layout on two levels: LayoutText called directly with settings and a rectangle, and
 * the Text component, which measures itself against its RectTransform. The expected breaks,
 * positions and heights are arithmetic on the headless metrics, so they hold only while the
 * fallback font is in use. A result keeps its glyphs in one array and each line as a range in it,
 * which Lines turns back into strings. The default font is shared state, so a test that replaces
 * it has to restore it before it ends.
 */
#include "engine/io/Utf8.h"
#include "tests/ui/UITestSupport.h"

namespace {
// The text of each laid-out line.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    // Line breaks and parsed tags leave no glyph and so do not show up here, while a space at a
    // wrap stays on the line it ends, as in "hello big ".
    std::vector<std::string> out;
    for (const TextLine& line : r.lines) {
        std::string s;
        for (int i = 0; i < line.glyphCount; ++i)
            Utf8::Append(s, r.glyphs[static_cast<size_t>(line.firstGlyph + i)].codePoint);
        out.push_back(s);
    }
    return out;
}
using Strings = std::vector<std::string>;

TextSettings Size(float size) {
    TextSettings s;
    s.fontSize = size;
    return s;
}
} // namespace

// With the headless metrics a CJK character is as wide as the font size, and a
// Latin one half of it; a line is 1.2 x the size.
TEST(TextLayoutTest, WrapsBetweenWordsAndBetweenChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        Strings lines;
    };
    // In the 90 wide case four characters (80) would fit, but the fifth is the comma, so 光 moves
    // down with it and the first line ends at 60.
    const Case cases[] = {
        {"hello big world", 100, {"hello big ", "world"}},           // 10 per Latin character
        {"猫对激光聚精会神", 100, {"猫对激光聚", "精会神"}},         // 20 per character
        {"猫对激光，聚精会神", 100, {"猫对激光，", "聚精会神"}},     // exactly full
        {"猫对激光，聚精会神", 90, {"猫对激", "光，聚精", "会神"}},  // a comma never starts a line
        {"supercalifragilistic", 100, {"supercalif", "ragilistic"}}, // a word longer than the line
        {"Goal 猫", 1000, {"Goal 猫"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The rectangle is 500 high and these cases need at most three lines of 24, so truncation
        // cannot hide a wrapping error.
        TextLayoutResult r = LayoutText(c.text, Size(20), Rect(0, -500, c.width, 500));
        EXPECT_EQ(Lines(r), c.lines);
        for (const TextLine& line : r.lines)
            EXPECT_LE(line.width, c.width + 1e-3f);
    }
}

TEST(TextLayoutTest, LineBreaksIncludingCarriageReturnLineFeed) {
    const std::string page = "尽可能避免触发“禁止事项”吧\r\n使用左上角的“重置按钮”重开本关";
    TextSettings s = Size(25);
    // The second sentence has 14 Chinese characters besides its quotes, at least 350 wide, and
    // would wrap at 300. Overflow leaves only the breaks written in the text.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayoutResult r = LayoutText(page, s, Rect(0, -200, 300, 200));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(Lines(r)[1], "使用左上角的“重置按钮”重开本关");
    // 60 and not 90: a carriage return followed by a line feed is one break, not two.
    EXPECT_FLOAT_EQ(r.preferredHeight, 2 * 25 * 1.2f);
    EXPECT_EQ(Lines(LayoutText("a\rb\n\nc", s, Rect(0, -200, 300, 200))), (Strings{"a", "b", "", "c"}));
}

TEST(TextLayoutTest, RichTextColoursAndBoldAndShowsWhatDoesNotParse) {
    TextSettings s = Size(20);
    s.color = Color::black();
    TextLayoutResult r =
        LayoutText("<color=#FF0000>红</color>黑<b>粗</b><color=nope>x", s, Rect(0, -100, 1000, 100));
    EXPECT_EQ(Lines(r), (Strings{"红黑粗<color=nope>x"}));
    // Parsed tags take no index: glyph 0 is 红, 1 is 黑 and 2 is 粗.
    EXPECT_EQ(r.glyphs[0].color, Color::red());
    EXPECT_EQ(r.glyphs[1].color, Color::black());
    EXPECT_TRUE(r.glyphs[2].bold);
    EXPECT_FALSE(r.glyphs[1].bold);
    // An unclosed tag lasts to the end; a stray closing tag is text.
    TextLayoutResult open = LayoutText("<color=green>绿</b>", s, Rect(0, -100, 1000, 100));
    EXPECT_EQ(Lines(open), (Strings{"绿</b>"}));
    // The last glyph is the final bracket of the stray closing tag, so the open colour also covers
    // text that did not parse.
    EXPECT_EQ(open.glyphs.back().color, Color(0, 0.5f, 0));
    s.richText = false;
    EXPECT_EQ(Lines(LayoutText("<b>b</b>", s, Rect(0, -100, 1000, 100))), (Strings{"<b>b</b>"}));
    EXPECT_EQ(StripRichText("<size=40>大</size><i>斜</i>"), "大斜");
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    const Rect rect(-100, -50, 200, 100); // centred on the pivot
    struct Case {
        TextAnchor anchor;
        float x, top; // first glyph's pen x, top of the first line
    };
    // The spare room is 200 - 40 = 160 across and 100 - 24 = 76 down. Centring takes half of it, x
    // = -100 + 80 = -20 and top = 50 - 38 = 12; lower right takes it all, giving 60 and -26.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 50},
        {TextAnchor::MiddleCenter, -20, 12},
        {TextAnchor::LowerRight, 60, -26},
        {TextAnchor::UpperRight, 60, 50},
    };
    for (const Case& c : cases) {
        TextSettings s = Size(20);
        s.alignment = c.anchor;
        TextLayoutResult r = LayoutText("猫咪", s, rect); // 40 wide, 24 high
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.glyphs[0].position.x, c.x) << static_cast<int>(c.anchor);
        // The headless ascent is 0.95 of the font size, so the top of the line is 19 above its
        // baseline.
        EXPECT_FLOAT_EQ(r.lines[0].baseline + 20 * 0.95f, c.top) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, TruncationKeepsTheLinesThatFitAndNeverTheFirstAway) {
    TextSettings s = Size(20);
    TextLayoutResult r = LayoutText("一\n二\n三", s, Rect(0, -50, 100, 50)); // two lines of 24 fit
    EXPECT_EQ(Lines(r), (Strings{"一", "二"}));
    EXPECT_TRUE(r.truncated);
    // The preferred height counts the dropped line too: 3 x 24 = 72.
    EXPECT_FLOAT_EQ(r.preferredHeight, 72);
    EXPECT_EQ(LayoutText("一\n二", s, Rect(0, -5, 100, 5)).lines.size(), 1u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText("一\n二\n三", s, Rect(0, -50, 100, 50)).lines.size(), 3u);
}

class TextComponentTest : public UITest {};

TEST_F(TextComponentTest, PreferredSizeAndBestFitFollowTheRectangle) {
    RectTransform* rt = MakeRect("levelPass", nullptr, {0, 0}, {200, 50});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 25;
    text->text = "引导猫到达指定位置";
    // The preferred width is that of the unwrapped text, 225, even though the rectangle is 200
    // wide; the height does depend on the wrap.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 9 * 25);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 30); // wraps at 200
    rt->SetSizeDelta({300, 50});
    EXPECT_FLOAT_EQ(text->preferredHeight(), 30); // the cache follows the rectangle
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 60;
    // At 34 the text is 306 wide and wraps, and two lines of 40.8 do not fit into 50.
    EXPECT_EQ(text->layoutFontSize(), 33); // 9 x 33 = 297 fits, 34 would not
    text->text = "";
    // 41 x 1.2 = 49.2 fits, 42 x 1.2 = 50.4 does not.
    EXPECT_EQ(text->layoutFontSize(), 41); // empty: the tallest line that fits the 50 high rectangle
}

TEST_F(TextComponentTest, AnInstalledFontReplacesTheFallbackMetrics) {
    struct Wide : FixedAdvanceFont {
        float Advance(char32_t, float size, bool) const override { return size * 2; }
    };
    RectTransform* rt = MakeRect("t", nullptr, {0, 0}, {1000, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "ab";
    text->fontSize = 10;
    EXPECT_FLOAT_EQ(text->preferredWidth(), 10);
    FontMetrics::SetDefault(std::make_shared<Wide>());
    // Neither the text nor the rectangle has changed, so a width kept from the first call must be
    // dropped because of the font alone: 2 characters x 20 = 40.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 40);
    // Null brings the fallback back. Without it, later tests in the same process would measure
    // with Wide.
    FontMetrics::SetDefault(nullptr);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 10);
}
