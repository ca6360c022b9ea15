/*
 * Checks the drawing code from single shapes up to finished bitmaps. A Shape is tested as a signed
 * distance, negative inside and positive outside; a Painter then fills shapes with a Paint, and
 * ToBitmap gives the RGBA bytes to inspect. AlphaSum turns those bytes into an area in pixels,
 * which can be held against plain geometry. Gradients are sampled directly through Paint::At.
 */
#include "content/art/Painter.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
double AlphaSum(const Bitmap& b) {
    double sum = 0.0;
    for (size_t i = 3; i < b.rgba.size(); i += 4)
        sum += b.rgba[i] / 255.0;
    return sum;
}
} // namespace

TEST(ShapeTest, SignedDistancesOfThePrimitives) {
    struct Case {
        const char* what;
        Shape shape;
        Vector2 point;
        float distance;
    };
    // Segments and arcs take their full width, so half of it comes off the distance: (13, 0) is 3
    // past the segment's end, and 3 - 2 = 1. The rounded corner is measured from its circle's
    // centre at (5, 5), which is sqrt(8 * 8 + 8 * 8) from (-3, -3), less the radius 5. An outline
    // of width 2 puts the centre of a radius 5 circle 5 - 1 = 4 outside the line. Rotation by a
    // quarter turn carries (10, 0) to (0, 10).
    const Case cases[] = {
        {"circle centre", Shape::Circle({10, 10}, 5), {10, 10}, -5},
        {"circle outside", Shape::Circle({10, 10}, 5), {10, 18}, 3},
        {"rect side", Shape::RoundedRect({0, 0}, {20, 10}, 0), {25, 5}, 5},
        {"rect inside", Shape::RoundedRect({0, 0}, {20, 10}, 0), {10, 5}, -5},
        {"rounded corner", Shape::RoundedRect({0, 0}, {20, 20}, 5), {-3, -3}, std::sqrt(128.0f) - 5},
        {"segment cap", Shape::Segment({0, 0}, {10, 0}, 4), {13, 0}, 1},
        {"segment side", Shape::Segment({0, 0}, {10, 0}, 4), {5, 5}, 3},
        {"triangle inside", Shape::Polygon({{0, 0}, {10, 0}, {0, 10}}), {2, 2}, -2},
        {"triangle outside", Shape::Polygon({{0, 0}, {10, 0}, {0, 10}}), {-4, 5}, 4},
        {"arc on its path", Shape::Arc({0, 0}, 10, 0, 1.5707963f, 2), {0, 10}, -1},
        {"arc past its end", Shape::Arc({0, 0}, 10, 0, 1.5707963f, 2), {-10, 0}, std::sqrt(200.0f) - 1},
        {"grown", Shape::Circle({0, 0}, 5).Grow(2), {0, 8}, 1},
        {"outline", Shape::Circle({0, 0}, 5).Outline(2), {0, 0}, 4},
        {"subtracted hole", Shape::Circle({0, 0}, 5).Subtract(Shape::Circle({0, 0}, 2)), {0, 0}, 2},
        {"translated", Shape::Circle({0, 0}, 1).Translate({5, 0}), {5, 0}, -1},
        {"mirrored", Shape::Circle({2, 0}, 1).MirrorX(5), {8, 0}, -1},
        {"rotated", Shape::Segment({0, 0}, {10, 0}, 2).Rotate({0, 0}, 1.5707963f), {0, 10}, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.shape.DistanceAt(c.point), c.distance, 1e-3f) << c.what;
}

TEST(ShapeTest, ConcavePolygonsKnowTheirNotch) {
    // A "U": the notch between the arms is outside.
    const Shape u = Shape::Polygon({{0, 0}, {3, 0}, {3, 7}, {7, 7}, {7, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The first point lies within the polygon's bounding box, so only the real outline puts it
    // outside. The others are in the left arm and in the bar that joins the arms.
    EXPECT_GT(u.DistanceAt({5, 3}), 0.0f);
    EXPECT_LT(u.DistanceAt({1.5f, 3}), 0.0f);
    EXPECT_LT(u.DistanceAt({5, 8.5f}), 0.0f);
}

TEST(PainterTest, ACircleCoversItsAreaWithSoftEdges) {
    Painter p(64, 64, 64.0f);
    // One unit is one pixel here, so the area should be pi * 20 * 20, about 1257 pixels, and the
    // rim is about 126 pixels long.
    p.Fill(Shape::Circle({32, 32}, 20), Paint::Solid(Color::white()));
    const Bitmap b = p.ToBitmap("c");
    EXPECT_NEAR(AlphaSum(b), 3.14159265 * 400.0, 3.14159265 * 400.0 * 0.01);
    int partial = 0;
    for (size_t i = 3; i < b.rgba.size(); i += 4)
        partial += b.rgba[i] > 0 && b.rgba[i] < 255;
    EXPECT_GT(partial, 60); // the rim is anti-aliased, not stair-stepped
    EXPECT_EQ(b.Pixel(32, 32)[3], 255);
    EXPECT_EQ(b.Pixel(5, 5)[3], 0);
}

TEST(PainterTest, DrawingUnitsAreIndependentOfPixels) {
    // Both canvases are 100 units wide, at 0.5 and 2 pixels per unit. The side ratio of 4 makes
    // the area ratio 16, the factor used below.
    Painter small(50, 50, 100.0f), large(200, 200, 100.0f);
    for (Painter* p : {&small, &large})
        p->Fill(Shape::RoundedRect({20, 20}, {80, 60}, 8), Paint::Solid(Color::white()));
    EXPECT_NEAR(AlphaSum(small.ToBitmap("s")) * 16.0, AlphaSum(large.ToBitmap("l")),
                AlphaSum(large.ToBitmap("l")) * 0.01);
}

TEST(PainterTest, OverlappingFillsCompositeLikePaint) {
    Painter p(4, 4, 4.0f);
    const Shape all = Shape::RoundedRect({-1, -1}, {5, 5}, 0);
    p.Fill(all, Paint::Solid(Color(1, 0, 0, 1)));
    // Half opaque blue over solid red leaves 0.5 of each, 127.5 out of 255, so either rounding
    // passes. The shape reaches past the canvas on all sides, which keeps soft edges out of the
    // result.
    p.Fill(all, Paint::Solid(Color(0, 0, 1, 1)), 0.5f);
    const Bitmap b = p.ToBitmap("mix");
    const uint8_t* px = b.Pixel(1, 1);
    EXPECT_NEAR(px[0], 128, 1);
    EXPECT_NEAR(px[2], 128, 1);
    EXPECT_EQ(px[3], 255);
}

TEST(PainterTest, TransparentPixelsBesideAnEdgeTakeItsColour) {
    Painter p(16, 16, 16.0f);
    p.Fill(Shape::RoundedRect({0, 0}, {8, 16}, 0), Paint::Solid(Color(1.0f, 0.5f, 0.0f, 1)));
    const Bitmap b = p.ToBitmap("half");
    const uint8_t* outside = b.Pixel(10, 8);
    EXPECT_EQ(outside[3], 0);
    EXPECT_EQ(outside[0], 255); // filtering the edge will not pull in black
    EXPECT_NEAR(outside[1], 128, 1);
}

TEST(PainterTest, GradientsRunFromOneColourToTheOther) {
    const Paint linear = Paint::Linear({0, 0}, Color(0, 0, 0, 1), {0, 10}, Color(1, 1, 1, 1));
    // The gradient runs along y, so x = 3 has no effect, and y = 20 lies beyond the end point and
    // keeps the last colour.
    EXPECT_FLOAT_EQ(linear.At({3, 0}).r, 0.0f);
    EXPECT_FLOAT_EQ(linear.At({3, 5}).r, 0.5f);
    EXPECT_FLOAT_EQ(linear.At({3, 20}).r, 1.0f);
    const Paint radial = Paint::Radial({0, 0}, Color(1, 0, 0, 1), 10, Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(radial.At({0, 0}).a, 1.0f);
    EXPECT_FLOAT_EQ(radial.At({0, 5}).a, 0.5f);
    EXPECT_FLOAT_EQ(radial.At({30, 0}).a, 0.0f);
}
