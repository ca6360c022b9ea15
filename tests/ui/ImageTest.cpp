/*
 * Builds image meshes without drawing them and checks their geometry, texture coordinates and
 * colour. A test sets up an Image of a known size, calls BuildMesh and measures the result by its
 * area, its bounds or whether sample points are covered. Vertex positions are relative to the
 * rectangle's centre, so a 400 wide image runs from -200 to 200. BuildMesh is called again after a
 * change of settings, since a mesh taken earlier is a separate value.
 */
#include "tests/ui/UITestSupport.h"
#include <cmath>

class ImageTest : public UITest {
protected:
    // Starts from a bare rectangle, because the panels of the other helper already carry an Image.
    Image* MakeImage(Vector2 size) {
        RectTransform* rt = MakeRect("img", nullptr, {0, 0}, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    static Rect Bounds(const UIMesh& m) {
        // An empty mesh has no first vertex to start from and gives an empty rectangle. Otherwise
        // the search starts at that vertex and not at zero, so a mesh lying wholly on one side of
        // the centre is measured correctly.
        if (m.vertices.empty()) return {};
        float x0 = m.vertices[0].position.x, x1 = x0, y0 = m.vertices[0].position.y, y1 = y0;
        for (const UIVertex& v : m.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // Whether the mesh covers a point (a sample of the fill).
    static bool Covers(const UIMesh& m, Vector2 p) {
        // Three indices make one triangle, and one triangle containing the point is enough.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
            // Cross product whose sign tells on which side of the edge p0 to p1 the point q lies;
            // zero means on the line.
            auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
                return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
            };
            float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            // A point is outside when the signs are mixed, which works for either winding and
            // counts the edges as covered. For (0,0), (10,0), (0,10) and the point (2,2) the
            // values are 20, 60 and 20, so it is inside.
            bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    }
};

TEST_F(ImageTest, FillAmountIsKeptWithinRange) {
    Image* img = MakeImage({100, 100});
    struct Case {
        float in, out;
    };
    // Values beyond the ends are clamped, and NaN, which compares false with both ends, must come
    // out as 0. 89/90 checks that a fraction just below 1 is neither rounded nor snapped to full.
    for (Case c :
         {Case{0.25f, 0.25f}, Case{-1, 0}, Case{1.5f, 1}, Case{NAN, 0}, Case{89.0f / 90.0f, 89.0f / 90.0f}}) {
        img->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.out) << c.in;
    }
}

// Covered area and the side it grows from, for each fill method on a 200 x 100 rectangle.
TEST_F(ImageTest, FilledImagesCoverTheirShareFromTheirOrigin) {
    Image* img = MakeImage({200, 100});
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside; // sample points relative to the centre
    };
    using M = Image::FillMethod;
    // Horizontal from the left at 0.25 covers x from -100 to -50, so -80 is inside and -40
    // outside. For Radial90 a true 45 degree cut from the corner would cover just 5000 of 20000;
    // the expected 10000 means that half the sweep falls on the rectangle's diagonal.
    const Case cases[] = {
        {M::Horizontal, Image::Left, true, 0.25f, {-80, 0}, {-40, 0}},
        {M::Horizontal, Image::Right, true, 0.25f, {80, 0}, {40, 0}},
        {M::Vertical, Image::Bottom, true, 0.5f, {0, -20}, {0, 20}},
        {M::Vertical, Image::Top, true, 0.5f, {0, 20}, {0, -20}},
        {M::Radial360, Image::Bottom360, true, 0.25f, {-40, -40}, {40, -40}}, // bottom, then to the left
        {M::Radial360, Image::Bottom360, false, 0.25f, {40, -40}, {-40, -40}},
        {M::Radial360, Image::Top360, true, 0.5f, {60, 0}, {-60, 0}},
        {M::Radial180, Image::Bottom180, true, 0.5f, {-60, 20}, {60, 20}}, // from the left over the top
        {M::Radial90, Image::BottomLeft, true, 0.5f, {0, 45}, {90, -45}},
    };
    for (const Case& c : cases) {
        // The cases share the same expectations, so a failure has to say which one it came from.
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " clockwise " << c.clockwise);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        UIMesh mesh = img->BuildMesh();
        // Area alone would pass for a fill growing from the wrong side, hence the two sample
        // points as well. The tolerance is 1% of the full rectangle, 200 square units.
        EXPECT_NEAR(mesh.Area(), 200 * 100 * c.amount, 200 * 100 * 0.01f);
        EXPECT_TRUE(Covers(mesh, c.inside));
        EXPECT_FALSE(Covers(mesh, c.outside));
    }
    img->fillMethod = M::Radial360;
    img->SetFillAmount(0);
    // Nothing to fill means no triangles at all, not a mesh of zero area.
    EXPECT_TRUE(img->BuildMesh().empty());
    img->SetFillAmount(1);
    EXPECT_NEAR(img->BuildMesh().Area(), 20000, 1);
}

TEST_F(ImageTest, HorizontalFillMapsTheLeftShareOfTheSprite) {
    auto bitmap = std::make_shared<Bitmap>("bar", 64, 16);
    Image* img = MakeImage({400, 40});
    img->sprite = Sprite::Create(bitmap);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    UIMesh mesh = img->BuildMesh();
    Rect b = Bounds(mesh);
    EXPECT_FLOAT_EQ(b.xMin(), -200);
    EXPECT_FLOAT_EQ(b.xMax(), 0);
    float umax = 0;
    for (const UIVertex& v : mesh.vertices)
        umax = std::max(umax, v.uv.x);
    // Half the width must show half the texture: a largest u of 1 would mean the whole sprite had
    // been squeezed into the left half.
    EXPECT_FLOAT_EQ(umax, 0.5f); // the bar is cut, not squeezed
}

TEST_F(ImageTest, SlicedImageKeepsItsBordersAndCanLeaveItsCentreOut) {
    auto bitmap = std::make_shared<Bitmap>("panel", 30, 30);
    Image* img = MakeImage({300, 120});
    img->sprite = Sprite::Create(bitmap, "panel", {10, 10, 10, 10});
    img->type = Image::Type::Sliced;
    UIMesh mesh = img->BuildMesh();
    // A three by three grid of quads, each with two triangles and so six indices.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(mesh.Area(), 300 * 120, 1e-2f);
    // The corner quad keeps the sprite's 10 pixels and their texture coordinates.
    bool corner = false;
    // The lower left corner is at (-150, -60), so its 10 unit border ends at (-140, -50), where u
    // must be 10/30. The flag stays false if no vertex lies there, so the position is tested too.
    for (const UIVertex& v : mesh.vertices)
        if (v.position == Vector2(-140, -50)) corner = std::fabs(v.uv.x - 10.0f / 30) < 1e-5f;
    EXPECT_TRUE(corner);
    img->fillCenter = false;
    // The centre is what remains inside the borders, 300 - 20 by 120 - 20.
    EXPECT_NEAR(img->BuildMesh().Area(), 300 * 120 - 280 * 100, 1e-2f);
    // Smaller than its borders: they shrink instead of overlapping.
    RectTransformOf(img->gameObject())->SetSizeDelta({10, 10});
    // Two borders of 10 do not fit into 10, so they shrink to 5 each and leave no centre. The full
    // area of 100 is therefore covered even with fillCenter off, and overlapping borders would
    // give more.
    EXPECT_NEAR(img->BuildMesh().Area(), 100, 1e-3f);
}

TEST_F(ImageTest, DrawColourCarriesTheButtonTintAndGroupAlpha) {
    Image* img = MakeImage({100, 100});
    img->color = Color(1, 0.5f, 0.5f, 1);
    auto* button = img->gameObject()->AddComponent<Button>();
    // The button was given no target; it takes the Image on its own object.
    EXPECT_EQ(button->targetGraphic(), img);
    button->colors.normalColor = Color::FromBytes(150, 216, 125); // a script's explicit tint
    EXPECT_NEAR(img->drawColor().g, 0.5f * 216 / 255.0f, 1e-5f);
    // Set on the canvas, above the image, to show that a group's alpha reaches the elements below
    // it.
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_NEAR(img->drawColor().a, 0.5f, 1e-6f);
    button->SetInteractable(false);
    // The image's own red is 1, so the product is the disabled tint's red unchanged.
    EXPECT_NEAR(img->drawColor().r, button->colors.disabledColor.r, 1e-5f);
}
