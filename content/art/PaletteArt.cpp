// The builder palette's icons. Objects stand on a common floor line (y = 80 of the
// 100-unit design, y down), so their sizes compare as they do in the room.
#include "content/art/PaletteArt.h"
#include "content/art/Sticker.h"

namespace PaletteArt {
namespace {
constexpr float Floor = 80.0f;

// Takes two opposite corners, not a corner and a size. RoundedRect caps r at half the shorter
// side.
Shape Rect(float x0, float y0, float x1, float y1, float r = 2.5f) {
    return Shape::RoundedRect({x0, y0}, {x1, y1}, r);
}

// The cream card every icon sits on, with a faint floor line.
Painter Card(int size) {
    // The width stays 100 units whatever the size, so the coordinates used by the icons hold at
    // any resolution; 160 pixels give 1.6 pixels per unit.
    Painter p(size, size, 100.0f);
    const Shape card = Rect(6, 6, 94, 94, 16);
    p.Shadow(card.Translate({0, 2}), 3.0f);
    p.Fill(card, Paint::Linear({0, 6}, Palette::paper, {0, 94}, Palette::cream));
    p.Fill(Shape::Segment({18, Floor + 4}, {82, Floor + 4}, 2.5f),
           Paint::Solid(Palette::WithAlpha(Palette::mocha, 0.25f)));
    return p;
}

// Lit spreads its gradient over the bounds of the whole shape, and the outline follows its outer
// edge. Parts that should look like one piece are therefore joined with Union first; separate
// calls give each part its own rim, shadow and gradient.
void Draw(Painter& p, const Shape& s, Color c, float lift = 0.2f) {
    Sticker::Draw(p, s, Sticker::Lit(s, c, lift), 3.0f);
}

void Flat(Painter& p, const Shape& s, Color c, float opacity = 1.0f) {
    p.Fill(s, Paint::Solid(c), opacity);
}
} // namespace

Bitmap Box(int size) {
    Painter p = Card(size);
    const Shape box = Rect(28, 36, 72, Floor, 3);
    Draw(p, box, Palette::mocha);
    // Planks and a cross brace of a wooden crate.
    for (float y : {50.0f, 65.0f})
        Flat(p, Shape::Segment({30, y}, {70, y}, 1.6f), Palette::cocoa, 0.5f);
    Flat(p, Shape::Segment({31, 39}, {69, 77}, 2.4f), Palette::cocoa, 0.35f);
    return p.ToBitmap("palette_box");
}

Bitmap LowTable(int size) {
    Painter p = Card(size);
    // The legs start at 60, inside the top that ends at 62, so the union leaves no gap between
    // them.
    const Shape legs = Rect(24, 60, 30, Floor, 1.5f).Union(Rect(70, 60, 76, Floor, 1.5f));
    Draw(p, legs.Union(Rect(16, 54, 84, 62, 3)), Palette::apricot);
    return p.ToBitmap("palette_low_table");
}

Bitmap Table(int size) {
    Painter p = Card(size);
    const Shape legs = Rect(26, 34, 33, Floor, 1.5f).Union(Rect(67, 34, 74, Floor, 1.5f));
    Draw(p, legs.Union(Rect(18, 28, 82, 37, 3)), Palette::mocha);
    // An up arrow: the cat can jump onto this one.
    Flat(p, Shape::Polygon({{50, 44}, {58, 54}, {42, 54}}), Palette::butter);
    // The shaft starts one unit inside the arrow head. Both are the same opaque colour, so the
    // overlap does not show.
    Flat(p, Rect(47, 53, 53, 66, 1), Palette::butter);
    return p.ToBitmap("palette_table");
}

Bitmap Chair(int size) {
    Painter p = Card(size);
    const Shape chair =
        Rect(58, 18, 65, Floor, 2).Union(Rect(32, 50, 65, 57, 2.5f)).Union(Rect(33, 55, 39, Floor, 1.5f));
    Draw(p, chair, Palette::sky);
    return p.ToBitmap("palette_chair");
}

Bitmap Sofa(int size) {
    Painter p = Card(size);
    const Shape sofa = Rect(16, 36, 84, 72, 8).Union(Rect(12, 50, 26, 74, 6)).Union(Rect(74, 50, 88, 74, 6));
    Draw(p, sofa.Union(Rect(20, 72, 26, Floor, 1)).Union(Rect(74, 72, 80, Floor, 1)), Palette::coral);
    Flat(p, Rect(26, 56, 49, 66, 4), Palette::rose, 0.9f);
    Flat(p, Rect(51, 56, 74, 66, 4), Palette::rose, 0.9f);
    return p.ToBitmap("palette_sofa");
}

Bitmap Cushion(int size) {
    Painter p = Card(size);
    const Shape cushion = Shape::Ellipse({50, 68}, {30, 12});
    Draw(p, cushion, Palette::lavender, 0.3f);
    Flat(p, Shape::Circle({50, 67}, 3), Palette::WithAlpha(Palette::cocoa, 0.4f));
    return p.ToBitmap("palette_cushion");
}

Bitmap Bookshelf(int size) {
    Painter p = Card(size);
    Draw(p, Rect(28, 12, 72, Floor, 2.5f), Palette::mocha);
    const Color books[] = {Palette::coral, Palette::sky, Palette::butter, Palette::mint, Palette::lavender};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // Shelf bottoms fall at 33, 55 and 77. Each recess is 18 high in a step of 22, which
        // leaves 4 units of wood between them.
        const float bottom = 33.0f + 22.0f * static_cast<float>(shelf);
        Flat(p, Rect(31, bottom - 18, 69, bottom, 1), Palette::cocoa, 0.6f);
        for (int b = 0; b < 5; ++b) {
            const float x = 33.0f + 7.0f * static_cast<float>(b);
            // The remainder is 0 to 3, so books stand 12 to 15 high and stay below the recess top.
            // Shelf 0 gets heights 15, 12, 13, 14, 15.
            const float top = bottom - 15.0f + static_cast<float>((b * 3 + shelf) % 4);
            Flat(p, Rect(x, top, x + 5.5f, bottom, 1), books[(b + shelf) % 5]);
        }
    }
    return p.ToBitmap("palette_bookshelf");
}

Bitmap Plant(int size) {
    Painter p = Card(size);
    // Positive angles turn clockwise here, so these opposite tilts raise the outer tips of both
    // side leaves.
    const Shape leaves = Shape::Ellipse({50, 36}, {12, 20})
                             .Union(Shape::Ellipse({36, 44}, {14, 8}).Rotate({36, 44}, 0.5f))
                             .Union(Shape::Ellipse({64, 44}, {14, 8}).Rotate({64, 44}, -0.5f));
    Draw(p, leaves, Palette::mint, 0.25f);
    Flat(p, Shape::Segment({50, 22}, {50, 56}, 1.5f), Palette::WithAlpha(Palette::cocoa, 0.3f));
    // Drawn after the leaves so that the pot's rim covers their lower ends.
    Draw(p, Shape::Polygon({{36, 56}, {64, 56}, {60, Floor}, {40, Floor}}), Palette::orange);
    return p.ToBitmap("palette_plant");
}

Bitmap Ball(int size) {
    Painter p = Card(size);
    const Shape ball = Shape::Circle({50, 62}, 18);
    Draw(p, ball, Palette::coral, 0.3f);
    // The stripe's ends lie about 22.4 from the ball's centre, beyond its radius of 18, so even
    // the round caps are clipped away and the stripe runs from edge to edge.
    p.FillClipped(Shape::Segment({30, 52}, {70, 72}, 6), ball, Paint::Solid(Palette::paper));
    return p.ToBitmap("palette_ball");
}

Bitmap WaterBowl(int size) {
    Painter p = Card(size);
    const Shape bowl = Shape::Polygon({{22, 62}, {78, 62}, {70, Floor}, {30, Floor}});
    Draw(p, bowl.Union(Shape::Ellipse({50, 62}, {28, 6})), Palette::sky);
    Flat(p, Shape::Ellipse({50, 62}, {23, 4}), Color::FromBytes(90, 160, 220));
    return p.ToBitmap("palette_water_bowl");
}

Bitmap CardboardBox(int size) {
    Painter p = Card(size);
    const Shape box = Rect(24, 42, 76, Floor, 2);
    const Shape flaps = Shape::Polygon({{24, 42}, {14, 30}, {36, 30}, {44, 42}})
                            .Union(Shape::Polygon({{56, 42}, {64, 30}, {86, 30}, {76, 42}}));
    Draw(p, box.Union(flaps), Palette::sand, 0.1f);
    Flat(p, Rect(24, 42, 76, 48, 0), Palette::WithAlpha(Palette::mocha, 0.3f));
    // Starts where the band above ends, at 48, because overlapping translucent fills would darken
    // the joint.
    Flat(p, Rect(46, 48, 54, 62, 0), Palette::WithAlpha(Palette::mocha, 0.25f));
    return p.ToBitmap("palette_cardboard_box");
}

Bitmap Fish(int size) {
    Painter p = Card(size);
    const Shape fish =
        Shape::Ellipse({46, 56}, {22, 12}).Union(Shape::Polygon({{62, 56}, {80, 44}, {80, 68}}));
    Draw(p, fish, Palette::sky, 0.3f);
    Flat(p, Shape::Circle({33, 53}, 3), Palette::cocoa);
    Flat(p, Shape::Arc({46, 56}, 9, -1.0f, 1.0f, 2), Palette::WithAlpha(Color::white(), 0.7f));
    return p.ToBitmap("palette_fish");
}

Bitmap FinishFlag(int size) {
    Painter p = Card(size);
    Draw(p, Rect(32, 14, 37, Floor, 2), Palette::stone);
    const Shape flag = Shape::Polygon({{37, 16}, {76, 26}, {37, 38}});
    // A separate call from the pole, so the flag's white rim passes over it and sets the two
    // apart.
    Draw(p, flag, Palette::coral);
    Flat(p, Shape::Star({48, 27}, 6, 2.6f), Palette::paper);
    return p.ToBitmap("palette_finish_flag");
}

Bitmap CameraSetting(int size) {
    Painter p = Card(size);
    // A camera on a tripod, looking down into the room.
    const Shape tripod = Shape::Segment({50, 50}, {34, Floor}, 3)
                             .Union(Shape::Segment({50, 50}, {66, Floor}, 3))
                             .Union(Shape::Segment({50, 50}, {50, Floor}, 3));
    Draw(p, tripod, Palette::stone);
    const Shape body = Rect(30, 26, 64, 48, 5).Union(Rect(38, 20, 52, 28, 2));
    const Shape lens = Shape::Polygon({{64, 31}, {78, 25}, {78, 49}, {64, 43}});
    // Comes after the tripod so the body and its rim cover the point where the legs meet.
    Draw(p, body.Union(lens), Palette::cocoa, 0.3f);
    Flat(p, Shape::Circle({46, 37}, 6), Palette::sky);
    Flat(p, Shape::Circle({58, 29}, 2.2f), Palette::laser);
    return p.ToBitmap("palette_camera_setting");
}
} // namespace PaletteArt
