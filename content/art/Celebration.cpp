// The pieces shown when a level is won.
#include "content/art/GameArt.h"
#include "content/art/Sticker.h"
#include <string>

namespace GameArt {
Bitmap ConfettiPiece(int i, int size) {
    const Color colours[ConfettiCount] = {Palette::coral, Palette::butter,   Palette::mint,
                                          Palette::sky,   Palette::lavender, Palette::apricot};
    // In C++ the remainder keeps the sign of i, hence the second step. -1 gives -1, then 5; 7
    // gives 1, then 7, then 1. The colour lookup and the switch both rely on 0 to 5.
    i = ((i % ConfettiCount) + ConfettiCount) % ConfettiCount;
    Painter p(size, size, 100.0f);
    // Just a starting value: each branch below, the default included, replaces it.
    Shape shape = Shape::Circle({50, 50}, 1);
    switch (i) {
    case 0:
        shape = Shape::RoundedRect({30, 18}, {70, 82}, 6).Rotate({50, 50}, 0.5f);
        break;
    case 1:
        shape = Shape::Circle({50, 50}, 27);
        break;
    case 2:
        shape = Shape::Polygon({{50, 16}, {84, 78}, {16, 78}}).Grow(4);
        break;
    case 3:
        shape = Shape::Polyline({{18, 30}, {38, 66}, {58, 30}, {80, 66}}, 13);
        break;
    case 4:
        shape = Shape::Star({50, 54}, 36, 16).Grow(3);
        break;
    default:
        // Piece 5. The negative angles lie above the centre at y 80, so this is a bow with its
        // crest at y 42.
        shape = Shape::Arc({50, 80}, 38, -2.6f, -0.55f, 14);
        break;
    }
    // The copy grown by 5 goes underneath and shows as a white rim around the piece.
    p.Fill(shape.Grow(5), Paint::Solid(Palette::WithAlpha(Color::white(), 0.9f)));
    p.Fill(shape, Sticker::Lit(shape, colours[i], 0.3f));
    return p.ToBitmap("confetti_" + std::to_string(i));
}

std::vector<Bitmap> Confetti(int size) {
    std::vector<Bitmap> pieces;
    for (int i = 0; i < ConfettiCount; ++i)
        pieces.push_back(ConfettiPiece(i, size));
    return pieces;
}

// The height must be above zero. At 512 by 160 the drawing is 320 units wide, which is 1.6 pixels
// per unit in both directions.
Bitmap Banner(int width, int height) {
    // 100 units high; the width follows the picture's proportions.
    const float unitsWide = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    Painter p(width, height, unitsWide);
    const float w = unitsWide;
    // Folded tails behind the band, then the band itself.
    for (int side = 0; side < 2; ++side) {
        // The fifth point cuts the notch into the tail's outer end. The inner end at 0.16 w
        // reaches under the band, which starts at 0.12 w, so no gap opens between them.
        Shape tail = Shape::Polygon({{4, 38}, {w * 0.16f, 38}, {w * 0.16f, 84}, {4, 84}, {w * 0.06f, 61}});
        if (side == 1) tail = tail.MirrorX(w * 0.5f);
        p.Shadow(tail.Grow(3).Translate({0, 2}), 2.5f);
        p.Fill(tail.Grow(3), Paint::Solid(Color::white()));
        p.Fill(tail, Paint::Solid(Color::Lerp(Palette::coral, Palette::cocoa, 0.25f)));
    }
    const Shape band =
        Shape::Polygon({{w * 0.12f, 22}, {w * 0.88f, 22}, {w * 0.88f, 72}, {w * 0.12f, 72}}).Grow(2);
    Sticker::Draw(p, band, Sticker::Lit(band, Palette::coral, 0.25f), 4.0f);
    // Shrinking the band by 5 first puts the thin line inside its edge, like stitching.
    p.Fill(band.Grow(-5).Outline(1.6f), Paint::Solid(Palette::WithAlpha(Color::white(), 0.55f)));
    // Little stars at the band's ends; the words go on top, drawn by the UI.
    for (float x : {w * 0.19f, w * 0.81f})
        p.Fill(Shape::Star({x, 47}, 9, 4).Grow(1), Paint::Solid(Palette::butter));
    return p.ToBitmap("banner");
}
} // namespace GameArt
