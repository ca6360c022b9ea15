/*
 * Checks the interface pictures by reading the RGBA bytes of the bitmaps that GameArt returns,
 * with no stored reference images. AlphaAt samples single pixels and Coverage averages alpha over
 * a picture; between them they pin clear corners, solid middles and scaling. Other tests compare
 * pixel buffers, to show that pictures differ from one another or come out the same twice.
 */
#include "content/art/GameArt.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {
int AlphaAt(const Bitmap& b, int x, int y) {
    return b.Pixel(x, y)[3];
}

// Mean alpha as a share from 0 to 1: the index starts at 3 and steps by 4, so only alpha bytes are
// read. Two opaque and two clear pixels give 2 / 4 = 0.5. The picture needs at least one pixel, as
// the sum is divided by the pixel count.
double Coverage(const Bitmap& b) {
    double sum = 0.0;
    for (size_t i = 3; i < b.rgba.size(); i += 4)
        sum += b.rgba[i] / 255.0;
    return sum / (static_cast<double>(b.width) * b.height);
}
} // namespace

TEST(GameArtTest, EveryPictureHasItsSizeAndTransparentCorners) {
    struct Case {
        Bitmap bitmap;
        int width, height;
    };
    const Case cases[] = {
        {GameArt::StatusPicture(GameArt::StatusIdle), 128, 128},
        {GameArt::StatusPicture(GameArt::StatusWaiting, 64), 64, 64},
        {GameArt::StatusBubble(), 160, 160},
        {GameArt::LaserIcon(true), 128, 128},
        {GameArt::LaserIcon(false, 96), 96, 96},
        {GameArt::Star(true), 128, 128},
        {GameArt::Star(false), 128, 128},
        {GameArt::CameraArrow(false), 128, 128},
        {GameArt::CameraArrow(true), 128, 128},
        {GameArt::BackButton(), 128, 128},
        {GameArt::ResetButton(), 128, 128},
        {GameArt::Lock(), 128, 128},
        {GameArt::Coin(), 128, 128},
        {GameArt::Panel().bitmap, 96, 96},
        {GameArt::Button().bitmap, 96, 96},
        {GameArt::Banner(), 512, 160},
        {GameArt::Banner(300, 100), 300, 100},
        {GameArt::JoystickBase(), 256, 256},
        {GameArt::JoystickKnob(), 128, 128},
        {GameArt::PageIcon(), 192, 192},
        {GameArt::PageIcon(32), 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmap.name);
        // A wrong size stops the test here, because the corner reads below use the expected width
        // and height and could run past a smaller buffer.
        ASSERT_EQ(c.bitmap.width, c.width);
        ASSERT_EQ(c.bitmap.height, c.height);
        ASSERT_EQ(c.bitmap.rgba.size(), static_cast<size_t>(c.width) * c.height * 4);
        EXPECT_EQ(AlphaAt(c.bitmap, 0, 0), 0);
        EXPECT_EQ(AlphaAt(c.bitmap, c.width - 1, 0), 0);
        EXPECT_EQ(AlphaAt(c.bitmap, 0, c.height - 1), 0);
        EXPECT_EQ(AlphaAt(c.bitmap, c.width - 1, c.height - 1), 0);
        // Something is drawn, and it is not a filled square.
        const double cover = Coverage(c.bitmap);
        // For a 128 by 128 picture the limits mean between about 3277 and 15892 pixels' worth of
        // full alpha, out of 16384.
        EXPECT_GT(cover, 0.2);
        EXPECT_LT(cover, 0.97);
    }
}

TEST(GameArtTest, ButtonsAndPicturesAreSolidInTheMiddle) {
    for (const Bitmap& b :
         {GameArt::StatusPicture(0), GameArt::StatusPicture(1), GameArt::LaserIcon(true), GameArt::Star(true),
          GameArt::BackButton(), GameArt::Coin(), GameArt::Panel().bitmap, GameArt::Button().bitmap,
          GameArt::JoystickKnob(), GameArt::PageIcon()}) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(AlphaAt(b, b.width / 2, b.height / 2), 255);
    }
    // The stick's base is see-through so the room shows under the thumb.
    const Bitmap base = GameArt::JoystickBase();
    EXPECT_GT(AlphaAt(base, 128, 128), 10);
    EXPECT_LT(AlphaAt(base, 128, 128), 120);
}

TEST(GameArtTest, NineSliceBordersLeaveAStretchableMiddle) {
    for (const GameArt::NineSlice& s : {GameArt::Panel(), GameArt::Button()}) {
        SCOPED_TRACE(s.bitmap.name);
        ASSERT_GT(s.border, 0);
        // Two borders must leave at least one pixel between them: a 96 wide bitmap allows a border
        // of 47 at most.
        ASSERT_LT(2 * s.border, s.bitmap.width);
        // The middle column and row are uniform, so stretching them shows no seam.
        const int mid = s.bitmap.width / 2;
        // Each row is compared across two neighbouring columns, 48 and 49 for a 96 wide bitmap, so
        // shading from top to bottom passes while a step from left to right does not. A difference
        // of 1 is let through as rounding.
        for (int y = s.border; y < s.bitmap.height - s.border; ++y)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(s.bitmap.Pixel(mid, y)[k], s.bitmap.Pixel(mid + 1, y)[k], 1) << "row " << y;
    }
}

TEST(GameArtTest, TheFourStatusPicturesAreDistinctAndNamed) {
    const std::vector<Bitmap> pictures = GameArt::StatusPictures();
    ASSERT_EQ(pictures.size(), 4u);
    const char* names[] = {"status_idle", "status_focusing", "status_listening", "status_waiting"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pictures[static_cast<size_t>(i)].name, names[i]);
    // Starting b after a compares each of the six pairs once and never a picture with itself.
    for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b)
            EXPECT_NE(pictures[a].rgba, pictures[b].rgba) << a << " vs " << b;
    // An index the states never pass falls back to the idle picture.
    EXPECT_EQ(GameArt::StatusPicture(9).rgba, pictures[0].rgba);
}

TEST(GameArtTest, DrawingIsDeterministicAndNamesAreUnique) {
    const std::vector<Bitmap> first = GameArt::All();
    const std::vector<Bitmap> second = GameArt::All();
    ASSERT_EQ(first.size(), second.size());
    std::set<std::string> names;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].rgba, second[i].rgba) << first[i].name;
        EXPECT_TRUE(names.insert(first[i].name).second) << "duplicate " << first[i].name;
    }
    EXPECT_EQ(GameArt::Confetti().size(), 6u);
}

TEST(GameArtTest, ADrawingScalesWithThePictureSize) {
    // The same design at twice the size covers the same share of the picture.
    EXPECT_NEAR(Coverage(GameArt::Star(true, 64)), Coverage(GameArt::Star(true, 128)), 0.02);
    // Coverage is a share of the pixel count, so different sizes compare directly; 0.02 leaves
    // room for edges that fall differently on the coarser grid.
    EXPECT_NEAR(Coverage(GameArt::StatusPicture(2, 64)), Coverage(GameArt::StatusPicture(2, 256)), 0.02);
}

TEST(GameArtTest, TheLaserOffIconInvitesATapInsteadOfLookingDisabled) {
    // Greyed out reads as "this does nothing": the off icon keeps colour like the on icon.
    auto meanChroma = [](const Bitmap& b) {
        // Averages the gap between the strongest and weakest channel, weighted by alpha so that
        // clear pixels do not count whatever colour they hold. An opaque pure red pixel scores 1
        // and an opaque grey one 0, so one of each gives 0.5.
        double sum = 0.0, weight = 0.0;
        for (size_t i = 0; i + 3 < b.rgba.size(); i += 4) {
            const int hi = std::max({b.rgba[i], b.rgba[i + 1], b.rgba[i + 2]});
            const int lo = std::min({b.rgba[i], b.rgba[i + 1], b.rgba[i + 2]});
            const double a = b.rgba[i + 3] / 255.0;
            sum += a * (hi - lo) / 255.0;
            weight += a;
        }
        return weight > 0.0 ? sum / weight : 0.0;
    };
    const double on = meanChroma(GameArt::LaserIcon(true, 96)),
                 off = meanChroma(GameArt::LaserIcon(false, 96));
    // Both limits must hold: the fixed 0.25 decides while the on icon scores below about 0.417,
    // and 60 percent of its score decides above that.
    EXPECT_GT(off, 0.25);
    EXPECT_GT(off, 0.6 * on);
}
