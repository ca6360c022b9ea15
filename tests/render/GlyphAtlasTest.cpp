/*
 * Tests GlyphAtlas against a fake font whose squares make sizes and pixels predictable, then
 * TrueTypeFont with a font of the system and PngFile with a small bitmap. GlyphAtlas::Find has the
 * font render a glyph on the first request, stores its pixels in a page and returns an entry with
 * the place; a repeated request is answered from what was kept. The fake counts its renders, which
 * is how the tests tell a kept glyph from a new one.
 */
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/PngFile.h"
#include "engine/render/text/TrueTypeFont.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace {
// Square glyphs as large as the pixel size, coverage = the character code's low byte.
class SquareFont : public GlyphSource {
public:
    float Advance(char32_t, float size, bool) const override { return size; }
    float LineHeight(float size) const override { return size * 1.2f; }
    float Ascent(float size) const override { return size; }
    bool HasGlyph(char32_t c) const override { return c != U'?'; }
    // The two ways to have no pixels differ: a space succeeds with a 0 by 0 picture, while '?'
    // fails. The failed call is counted too, so a test can see whether a miss is asked for again.
    bool RenderGlyph(char32_t c, int px, bool, GlyphImage& out) const override {
        ++renders;
        if (c == U'?') return false;
        out.width = out.height = c == U' ' ? 0 : px;
        out.left = 0;
        out.top = px;
        out.coverage.assign(static_cast<size_t>(out.width) * out.height, static_cast<uint8_t>(c & 0xFF));
        return true;
    }
    // Mutable because RenderGlyph is const in the interface yet has to count.
    mutable int renders = 0;
};
} // namespace

TEST(GlyphAtlasTest, GlyphsAreRenderedOnceAndPackedWithoutOverlap) {
    SquareFont font;
    GlyphAtlas atlas(128, 4);
    struct Placed {
        int page, x, y, w, h;
    };
    std::vector<Placed> placed;
    for (char32_t c = U'A'; c < U'A' + 40; ++c) {
        // Sizes run from 10 to 16 so that glyphs of unequal height are packed together: 'A' is 65,
        // and 65 % 7 = 2 gives 12 px.
        const GlyphAtlas::Entry* e = atlas.Find(font, c, 10 + static_cast<int>(c % 7), false);
        ASSERT_NE(e, nullptr);
        placed.push_back({e->page, e->x, e->y, e->width, e->height});
        const auto& page = atlas.pages()[static_cast<size_t>(e->page)];
        // Pages hold one byte per pixel in rows of 128, so this is the glyph's top left pixel,
        // which the fake filled with the character's low byte.
        EXPECT_EQ(page.pixels[static_cast<size_t>(e->y) * 128 + e->x], static_cast<uint8_t>(c & 0xFF));
    }
    EXPECT_EQ(font.renders, 40);
    atlas.Find(font, U'A', 10 + static_cast<int>(U'A' % 7), false);
    EXPECT_EQ(font.renders, 40) << "a glyph asked for again comes from the atlas";
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            // Two glyphs are apart if they are on different pages or if one ends where the other
            // begins, or earlier, on either axis. Touching edges are allowed.
            const bool apart = a.page != b.page || a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y ||
                               b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
}

TEST(GlyphAtlasTest, SizesAndBoldAreSeparateGlyphs) {
    SquareFont font;
    GlyphAtlas atlas(256, 2);
    const auto* a = atlas.Find(font, U'猫', 20, false);
    const auto* b = atlas.Find(font, U'猫', 21, false);
    const auto* c = atlas.Find(font, U'猫', 20, true);
    ASSERT_TRUE(a && b && c);
    // The fake draws bold and regular alike, so only this count shows that bold has an entry of
    // its own.
    EXPECT_EQ(font.renders, 3);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(b->width, 21);
}

TEST(GlyphAtlasTest, MissingCharactersAndBlanks) {
    SquareFont font;
    GlyphAtlas atlas(64, 1);
    EXPECT_EQ(atlas.Find(font, U'?', 12, false), nullptr);
    EXPECT_EQ(atlas.Find(font, U'?', 12, false), nullptr);
    EXPECT_EQ(font.renders, 1) << "a missing character is remembered as missing";
    const auto* space = atlas.Find(font, U' ', 12, false);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    const auto* huge = atlas.Find(font, U'W', 100, false); // larger than the page
    // Null is kept for characters the font cannot render. A blank, or a glyph of 100 px on a page
    // of 64, still gets an entry, with width 0.
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->width, 0) << "kept, but without a picture";
}

TEST(GlyphAtlasTest, FullAtlasStartsOverAndSaysSo) {
    SquareFont font;
    GlyphAtlas atlas(64, 2); // 2 pages of 64 x 64: 18 glyphs of 20 px at most
    const uint64_t first = atlas.generation();
    int seen = 0;
    for (char32_t c = U'a'; c < U'a' + 30; ++c) {
        ASSERT_NE(atlas.Find(font, c, 20, false), nullptr);
        ++seen;
    }
    // 30 glyphs against room for 18 force a restart. The higher generation tells holders of
    // earlier entries that those places may now hold other glyphs.
    EXPECT_GT(atlas.generation(), first);
    EXPECT_LE(atlas.pages().size(), 2u);
    EXPECT_LT(atlas.glyphCount(), static_cast<size_t>(seen));
}

TEST(GlyphAtlasTest, NewGlyphsMarkTheirRowsDirtyUntilCleaned) {
    SquareFont font;
    GlyphAtlas atlas(128, 1);
    const auto* e = atlas.Find(font, U'x', 16, false);
    ASSERT_NE(e, nullptr);
    const auto& page = atlas.pages()[0];
    // The dirty range runs from dirtyTop up to, but not including, dirtyBottom, so equal values
    // mean that nothing is waiting.
    EXPECT_LE(page.dirtyTop, e->y);
    EXPECT_GE(page.dirtyBottom, e->y + e->height);
    atlas.MarkClean(0);
    EXPECT_EQ(atlas.pages()[0].dirtyBottom, atlas.pages()[0].dirtyTop);
}

TEST(TrueTypeFontTest, SystemCjkFontHasTheGameCharactersWithSensibleMetrics) {
    int face = 0;
    const std::string path = TrueTypeFont::FindSystemFont(face);
    if (path.empty()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    std::string error;
    // Path and face go together, since one font file can hold several faces.
    auto font = TrueTypeFont::Load(path, face, error);
    ASSERT_TRUE(font) << error;
    for (char32_t c : std::u32string(U"引导猫到达指定位置，喵！A1"))
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<uint32_t>(c);
    EXPECT_NEAR(font->Advance(U'猫', 25, false), 25.0f, 2.5f) << "CJK characters are one em wide";
    EXPECT_LT(font->Advance(U'i', 25, false), 15.0f);
    EXPECT_GT(font->Advance(U'猫', 25, true), font->Advance(U'猫', 25, false));
    EXPECT_GT(font->LineHeight(25), 25.0f);
    EXPECT_GT(font->Ascent(25), 15.0f);
    GlyphImage g;
    ASSERT_TRUE(font->RenderGlyph(U'猫', 32, false, g));
    EXPECT_GT(g.width, 16);
    EXPECT_GT(g.top, 16);
    // Counts pixels more than half covered, so a glyph with good metrics but a blank picture
    // fails.
    int ink = 0;
    for (uint8_t v : g.coverage)
        ink += v > 128;
    EXPECT_GT(ink, 50);
}

TEST(TrueTypeFontTest, WhatIsNotAFontIsRefused) {
    std::string error;
    EXPECT_EQ(TrueTypeFont::FromMemory({1, 2, 3, 4, 5, 6, 7, 8}, 0, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf", 0, error), nullptr);
}

TEST(PngFileTest, WritesAndReadsBackTheSamePixels) {
    Bitmap b("check", 3, 2);
    // 3 * 2 pixels of 4 bytes get the values 0, 11, ... 253, all different, so swapped rows,
    // columns or channels would show, and so would lost alpha.
    for (size_t i = 0; i < b.rgba.size(); ++i)
        b.rgba[i] = static_cast<uint8_t>(i * 11);
    const std::string path = ::testing::TempDir() + "dotcat_png_test.png";
    std::string error;
    ASSERT_TRUE(PngFile::Write(b, path, error)) << error;
    Bitmap back;
    ASSERT_TRUE(PngFile::Read(path, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, b.rgba);
    std::remove(path.c_str());
    // A bitmap without pixels is refused, and the file just removed can no longer be read.
    EXPECT_FALSE(PngFile::Write(Bitmap(), path, error));
    EXPECT_FALSE(PngFile::Read(path, back, error));
}
