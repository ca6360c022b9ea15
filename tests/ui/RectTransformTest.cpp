/*
 * Checks how anchors, pivots, offsets, rotation and parents turn into places on the screen. The
 * tests build elements on the canvas made by the UITest fixture, change inputs such as the
 * resolution, the parent or the transform, and compare the outcome with expected numbers. Those
 * numbers rest on the fixture's starting screen of 2640 x 1200 at scale factor 1, whose centre is
 * (1320, 600), with y growing upwards. Changes to an element are read back at once, while a new
 * resolution on its own needs engine.Frame first.
 */
#include "tests/ui/UITestSupport.h"

namespace {
// Compares edge by edge with a tolerance, because scaled values such as 40 * 1920 / 2640 are not
// exact in float. A mismatch is reported from inside this helper, so a caller that loops over
// cases should name them with SCOPED_TRACE.
void ExpectRectNear(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.xMin(), expected.xMin(), eps);
    EXPECT_NEAR(actual.yMin(), expected.yMin(), eps);
    EXPECT_NEAR(actual.xMax(), expected.xMax(), eps);
    EXPECT_NEAR(actual.yMax(), expected.yMax(), eps);
}
} // namespace

class RectTransformTest : public UITest {};

// The HUD's corners and centre, laid out for 2640 x 1200, on the reference screen
// and on a 1920 x 1080 phone scaled to fit (width-bound factor 1920 / 2640).
TEST_F(RectTransformTest, AnchoredLayoutFollowsScreenSizeAndScaleFactor) {
    // SetAnchors and SetPivot are expected to leave the position and size given to MakeRect as
    // they were, so {40, -40} then counts from the canvas's top left corner to the element's own.
    RectTransform* topLeft = MakeRect("reset", nullptr, {40, -40}, {200, 100});
    topLeft->SetAnchors({0, 1}, {0, 1});
    topLeft->SetPivot({0, 1});
    // The pivot stays in the middle, so {-300, 300} places the centre of the 400 square, which
    // reaches from 500 to 100 units off the right edge.
    RectTransform* bottomRight = MakeRect("stick", nullptr, {-300, 300}, {400, 400});
    bottomRight->SetAnchors({1, 0}, {1, 0});
    RectTransform* centre = MakeRect("panel", nullptr, {0, 0}, {1000, 600});
    RectTransform* band = MakeRect("band", nullptr, {0, 0}, {0, 0});
    band->SetAnchors({0, 0}, {1, 0});
    band->SetPivot({0.5f, 0});
    band->SetSizeDelta({-100, 150}); // 50 in from both sides, 150 high along the bottom

    struct Case {
        int width, height;
        float factor;
    };
    for (Case c : {Case{2640, 1200, 1.0f}, Case{1920, 1080, 1920.0f / 2640.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // No frame runs in this loop, so the new resolution has to be in the layout by the time
        // SetScaleFactor returns.
        Screen::SetResolution(c.width, c.height);
        canvas->SetScaleFactor(c.factor);
        const float s = c.factor, W = static_cast<float>(c.width), H = static_cast<float>(c.height);
        // A canvas unit is s pixels: at 1920 x 1080 the canvas is still 2640 wide, but 1080 /
        // 0.727 = 1485 high.
        EXPECT_NEAR(canvas->rectTransform()->size().x, W / s, 1e-2f);
        EXPECT_NEAR(canvas->rectTransform()->size().y, H / s, 1e-2f);
        // At 1920 x 1080 the 40 unit margin becomes 29.1 pixels, so this one covers x 29.1 to
        // 174.5 and y 978.2 to 1050.9.
        ExpectRectNear(topLeft->worldRect(), Rect::MinMaxRect(40 * s, H - 140 * s, 240 * s, H - 40 * s));
        ExpectRectNear(bottomRight->worldRect(),
                       Rect::MinMaxRect(W - 500 * s, 100 * s, W - 100 * s, 500 * s));
        ExpectRectNear(centre->worldRect(),
                       Rect::MinMaxRect(W / 2 - 500 * s, H / 2 - 300 * s, W / 2 + 500 * s, H / 2 + 300 * s));
        ExpectRectNear(band->worldRect(), Rect::MinMaxRect(50 * s, 0, W - 50 * s, 150 * s));
    }
}

TEST_F(RectTransformTest, ScreenChangesReachTheLayoutAtTheNextFrame) {
    RectTransform* corner = MakeRect("corner", nullptr, {0, 0}, {10, 10});
    // Position zero on the top right anchor puts the centre on the canvas corner, so worldCenter
    // reads as the canvas size.
    corner->SetAnchors({1, 1}, {1, 1});
    Screen::SetResolution(1000, 500);
    EXPECT_NEAR(corner->worldCenter().x, 2640, 1e-3f); // not yet
    engine.Frame(kDt);
    EXPECT_NEAR(corner->worldCenter().x, 1000, 1e-3f);
    EXPECT_NEAR(corner->worldCenter().y, 500, 1e-3f);
    Screen::SetResolution(0, 0); // a minimised window keeps the last layout
    engine.Frame(kDt);
    EXPECT_NEAR(corner->worldCenter().x, 1000, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeMovesChildrenByTheirAnchorsAndStretchesStretchedOnes) {
    RectTransform* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
    RectTransform* right = MakeRect("right", parent, {-10, 0}, {20, 20});
    right->SetAnchors({1, 0.5f}, {1, 0.5f});
    RectTransform* fill = MakeRect("fill", parent, {0, 0}, {0, 0});
    fill->Stretch();
    // Offsets run from the anchor corner to the element's corner, so an inset is positive at the
    // lower left and negative at the upper right: 400 - 5 - 5 = 390.
    fill->SetOffsetMin({5, 5});
    fill->SetOffsetMax({-5, -5});
    EXPECT_EQ(fill->size(), Vector2(390, 190));

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(right->anchoredPosition(), Vector2(-10, 0));
    // Local positions count from the parent's centre: 600 / 2 - 10 = 290, where it was 190 before
    // the resize.
    EXPECT_EQ(right->localPosition().x, 290.0f);
    EXPECT_EQ(fill->size(), Vector2(590, 290));
    EXPECT_EQ(fill->offsetMin(), Vector2(5, 5));
    EXPECT_EQ(fill->offsetMax(), Vector2(-5, -5));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPlaceOrTheWorldPlace) {
    RectTransform* a = MakeRect("a", nullptr, {-500, 0}, {300, 300});
    RectTransform* b = MakeRect("b", nullptr, {500, 200}, {300, 300});
    RectTransform* item = MakeRect("item", a, {20, 30}, {50, 50});

    // A copy of a template placed under a parent keeps its anchored place there.
    item->SetParent(b, false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(20, 30));
    EXPECT_NEAR(item->worldCenter().x, 1320 + 500 + 20, 1e-3f);

    // Dragged under another parent, it stays where it is on screen.
    Vector2 before = item->worldCenter();
    item->SetParent(a, true);
    EXPECT_NEAR(item->worldCenter().x, before.x, 1e-3f);
    EXPECT_NEAR(item->worldCenter().y, before.y, 1e-3f);
    // The centre of a is at (820, 600) and the item's at (1840, 830), which leaves (1020, 230)
    // between them.
    EXPECT_NEAR(item->anchoredPosition().x, 1020, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y, 230, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* row = MakeRect("row", nullptr, {0, 0}, {1000, 100});
    row->SetAnchors({0, 0.5f}, {0, 0.5f});
    const Vector3 world = row->position();
    row->SetPosition(world + Vector3(-200, 0, 0)); // the palette scroll moves a world position
    EXPECT_NEAR(row->anchoredPosition().x, -200, 1e-3f);
    row->SetLocalPosition(row->localPosition() + Vector3(0, 15, 0));
    EXPECT_NEAR(row->anchoredPosition().y, 15, 1e-3f);
    // and it keeps that anchored place when the screen changes
    Screen::SetResolution(2000, 1200);
    engine.Frame(kDt);
    EXPECT_NEAR(row->anchoredPosition().x, -200, 1e-3f);
    // The left anchor stays at x 0 at any width. Had the move not been stored as an anchored
    // position, the new layout would bring the row back to 0.
    EXPECT_NEAR(row->worldCenter().x, -200, 1e-3f);
}

TEST_F(RectTransformTest, RotatedElementsAreHitWhereTheyAreDrawn) {
    RectTransform* arrow = MakeRect("closeGoal", nullptr, {0, 0}, {400, 100});
    arrow->SetPivot({0, 0.5f}); // turns about its left end
    arrow->SetLocalEulerAngles({0, 0, 90});
    const Vector2 c{1320, 600};
    // At 90 degrees the bar covers x 1270 to 1370 and y 600 to 1000. Unrotated it would cover x
    // 1320 to 1720 and contain the second point, so both checks fail if the rotation is ignored.
    EXPECT_TRUE(arrow->ContainsScreenPoint(c + Vector2(0, 300)));
    EXPECT_FALSE(arrow->ContainsScreenPoint(c + Vector2(300, 0)));
    arrow->SetLocalEulerAngles({0, 0, 180}); // folded goal panel button
    EXPECT_TRUE(arrow->ContainsScreenPoint(c + Vector2(-300, 0)));
    EXPECT_FALSE(arrow->ContainsScreenPoint(c + Vector2(300, 0)));
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefused) {
    RectTransform* rt = MakeRect("r", nullptr, {10, 10}, {100, 100});
    // One bad component refuses the whole vector: the finite 0 and 1 beside them are not taken
    // over either.
    rt->SetAnchoredPosition({NAN, 0});
    rt->SetSizeDelta({INFINITY, 1});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 10));
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 100));
    // Zero is finite but refused as well, since the canvas size is the screen size divided by this
    // factor.
    canvas->SetScaleFactor(0);
    canvas->SetScaleFactor(NAN);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}
