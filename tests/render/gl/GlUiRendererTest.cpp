/*
 * Draws UI elements through the renderer and checks where their pixels land, how they blend and
 * clip, and how many draw calls they take. SetUp adds a camera and a canvas to the GL fixture, the
 * helpers place elements by plain rectangles, and Draw returns the picture to sample. With the
 * canvas at scale 1, layout units, screen pixels and PixelAt coordinates agree, all counted from
 * the lower-left corner, so a rectangle's numbers can be compared with sample points directly.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/text/TrueTypeFont.h"
#include "engine/ui/UI.h"
#include "tests/render/gl/GlTestSupport.h"

namespace {
// UI drawn over a camera that clears to black; the canvas is 160 x 90 pixels at scale 1.
class GlUiRendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function only, so control comes back
        // here. Without this check the lines below would create objects with no engine.
        if (IsSkipped()) return;
        Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->backgroundColor = Color::black();
        canvasObject = GameObject::Create<RectTransform>("UICanvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The default font is global, so one set by a test would otherwise carry over into the
        // next.
        FontMetrics::SetDefault(nullptr);
        GlTest::TearDown();
    }
    // An element anchored at the canvas's lower-left corner.
    GameObject* Element(const char* name, const Rect& r, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent : canvasObject->transform());
        RectTransform* rt = RectTransformOf(go);
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // the lower left the anchored position is where that corner lands. Under a given parent, r
        // is measured from that parent's corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(r.position());
        rt->SetSizeDelta(r.size());
        return go;
    }
    Image* Solid(const char* name, const Rect& r, const Color& c, Transform* parent = nullptr) {
        Image* image = Element(name, r, parent)->AddComponent<Image>();
        image->color = c;
        return image;
    }
    // Counts the pixels in r brighter than 0.2. The upper edges are left out, so two rectangles
    // side by side share no pixel; the casts cut off fractions.
    static int InkPixels(const Bitmap& b, const Rect& r) {
        int ink = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                if (Luma(PixelAt(b, x, y)) > 0.2f) ++ink;
        return ink;
    }
    // All 81 pixels are opaque white, so an image using this picture shows its own colour
    // unchanged.
    static std::shared_ptr<Bitmap> Checker() {
        auto b = std::make_shared<Bitmap>("frame", 9, 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                uint8_t* p = b->Pixel(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        return b;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(GlUiRendererTest, ImageCoversItsRectangleAndNothingElse) {
    Solid("red", {10, 10, 40, 20}, Color::red());
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, 30, 20), Color::red());
    EXPECT_EQ(PixelAt(b, 60, 20), Color::black());
    EXPECT_EQ(PixelAt(b, 30, 40), Color::black());
}

TEST_F(GlUiRendererTest, LaterSiblingsDrawOnTop) {
    Solid("under", {10, 10, 40, 40}, Color::red());
    // The two overlap from 20 to 50 on both axes: (15, 15) is in the red one alone, while (30, 30)
    // is in both and shows the later one.
    Solid("over", {20, 20, 40, 40}, Color::blue());
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, 15, 15), Color::red());
    EXPECT_EQ(PixelAt(b, 30, 30), Color::blue());
}

TEST_F(GlUiRendererTest, CanvasScaleFactorScalesTheLayout) {
    canvas->SetScaleFactor(2.0f);
    Solid("red", {10, 10, 20, 10}, Color::red()); // 20..60 x 20..40 pixels
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, 55, 35), Color::red());
    EXPECT_EQ(PixelAt(b, 65, 35), Color::black());
}

TEST_F(GlUiRendererTest, TranslucentImageBlendsAndCanvasGroupFadesIt) {
    Solid("white", {0, 0, 40, 40}, {1, 1, 1, 0.5f});
    Color c = PixelAt(Draw(), 20, 20);
    EXPECT_NEAR(c.r, 0.5f, 2.0f / 255);
    GameObject* panel = Element("panel", {80, 0, 40, 40});
    panel->AddComponent<CanvasGroup>()->alpha = 0.25f;
    // The rectangle is relative to the panel, so the image covers x from 80 to 120, clear of the
    // first one. Its own alpha is 1, so the 0.25 read there over black is the group's doing.
    Solid("inside", {0, 0, 40, 40}, Color::white(), panel->transform());
    c = PixelAt(Draw(), 100, 20);
    EXPECT_NEAR(c.r, 0.25f, 2.0f / 255);
}

TEST_F(GlUiRendererTest, SlicedFrameWithoutCentreLeavesTheMiddleOpen) {
    Image* frame = Solid("frame", {10, 10, 60, 60}, Color::white());
    // Borders of 3 cut the 9 by 9 picture into nine 3 by 3 pieces. The picture is white all over,
    // so a black middle can only come from fillCenter being off.
    frame->sprite = Sprite::Create(Checker(), "frame", {3, 3, 3, 3});
    frame->type = Image::Type::Sliced;
    frame->fillCenter = false;
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, 11, 40), Color::white()) << "left border";
    EXPECT_EQ(PixelAt(b, 40, 40), Color::black()) << "open middle";
}

TEST_F(GlUiRendererTest, HorizontalFillShowsOnlyItsShare) {
    Image* bar = Solid("bar", {0, 0, 100, 10}, Color::green());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // 0.3 of a bar 100 wide ends at x = 30, between the samples at 20 and 50.
    bar->SetFillAmount(0.3f);
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, 20, 5), Color::green());
    EXPECT_EQ(PixelAt(b, 50, 5), Color::black());
}

TEST_F(GlUiRendererTest, MaskClipsWhatLiesOutsideIt) {
    GameObject* viewport = Element("viewport", {20, 20, 40, 40});
    viewport->AddComponent<RectMask2D>();
    // Starts 20 left of and below the viewport's corner, so unclipped it would run from 0 to 120
    // on the canvas. The samples at x = 10 and 70 are within that, but outside the viewport's 20
    // to 60.
    Solid("content", {-20, -20, 120, 120}, Color::white(), viewport->transform());
    Bitmap b = Draw();
    EXPECT_EQ(PixelAt(b, 40, 40), Color::white());
    EXPECT_EQ(PixelAt(b, 10, 40), Color::black());
    EXPECT_EQ(PixelAt(b, 70, 40), Color::black());
}

TEST_F(GlUiRendererTest, ImagesSharingATextureGoOutInOneDrawCall) {
    for (int i = 0; i < 12; ++i)
        Solid("tile", {static_cast<float>(i * 12), 0, 10, 10}, Color::white());
    Draw();
    EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
    // A clipped group breaks the run once.
    GameObject* viewport = Element("viewport", {0, 40, 60, 20});
    viewport->AddComponent<RectMask2D>();
    Solid("clipped", {0, 0, 100, 20}, Color::white(), viewport->transform());
    Draw();
    // Two and not three: the count is for the last frame alone and does not add up over draws.
    EXPECT_EQ(renderer->stats().uiDrawCalls, 2);
}

TEST_F(GlUiRendererTest, ADeferredPictureIsPaintedWhenFirstDrawnAndOnlyOnce) {
    int paints = 0;
    // The function holds paints by reference and is not run here but at the first draw, so paints
    // has to live until then.
    auto picture = Bitmap::Deferred("later", 9, 9, [&paints] {
        ++paints;
        return *Checker();
    });
    Image* image = Solid("later", {10, 10, 40, 20}, Color::red());
    image->sprite = Sprite::Create(picture);
    EXPECT_EQ(image->sprite->nativeSize(), Vector2(9, 9)); // the size is known before any paint
    engine().Frame(1.0f / 60.0f);                          // a frame that draws nothing paints nothing
    EXPECT_EQ(paints, 0);
    Bitmap b = Draw();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(PixelAt(b, 30, 20), Color::red());
    Draw();
    EXPECT_EQ(paints, 1);
}

TEST_F(GlUiRendererTest, WithoutAFontTextIsDrawnAsBoxes) {
    FontMetrics::SetDefault(nullptr); // the fixed-advance fallback draws no glyphs
    Text* text = Element("label", {10, 10, 140, 40})->AddComponent<Text>();
    text->text = "猫 cat";
    text->fontSize = 20;
    text->color = Color::white();
    Bitmap b = Draw();
    EXPECT_GT(InkPixels(b, {10, 10, 140, 40}), 20);
    // Spaces leave no box even in the fallback, so the same rectangle must now hold no ink.
    text->text = "   ";
    EXPECT_EQ(InkPixels(Draw(), {10, 10, 140, 40}), 0);
}

TEST_F(GlUiRendererTest, TextFromTheSystemFontLandsWhereTheLayoutPutsIt) {
    int face = 0;
    const std::string path = TrueTypeFont::FindSystemFont(face);
    if (path.empty()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    std::string error;
    auto font = TrueTypeFont::Load(path, face, error);
    ASSERT_TRUE(font) << error;
    FontMetrics::SetDefault(font);
    Text* text = Element("label", {10, 10, 140, 60})->AddComponent<Text>();
    text->text = "猫猫";
    text->fontSize = 30;
    text->color = Color::white();
    text->alignment = TextAnchor::LowerLeft;
    Bitmap b = Draw();
    // The layout's two glyphs advance one em each from the left edge.
    const float advance = font->Advance(U'猫', 30, false);
    // With an advance of 30 the strips are x from 10 to 40 and from 40 to 70. The check for
    // emptiness further down starts 2 pixels past the second one, which leaves room for a soft
    // glyph edge.
    const int first = InkPixels(b, {10, 10, advance, 50}),
              second = InkPixels(b, {10 + advance, 10, advance, 50});
    EXPECT_GT(first, 60);
    EXPECT_GT(second, 60);
    EXPECT_EQ(InkPixels(b, {10 + 2 * advance + 2, 10, 40, 50}), 0) << "nothing after the second glyph";
    EXPECT_GE(renderer->stats().uiDrawCalls, 1);
}
