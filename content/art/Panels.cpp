// Backgrounds that the UI stretches by nine slices.
#include "content/art/GameArt.h"
#include "content/art/Sticker.h"

namespace GameArt {
namespace {
// Corners must fit inside the border so stretching never bends them.
constexpr int SliceSize = 96;
constexpr int SliceBorder = 36;
} // namespace

NineSlice Panel() {
    Painter p(SliceSize, SliceSize, 96.0f);
    const Shape card = Shape::RoundedRect({7, 6}, {89, 87}, 22);
    p.Shadow(card.Translate({0, 3}), 4.0f);
    p.Fill(card.Grow(3.5f), Paint::Solid(Color::white()));
    p.Fill(card, Paint::Solid(Palette::cream));
    p.Fill(card.Grow(-5.0f).Outline(1.5f), Paint::Solid(Palette::WithAlpha(Palette::sand, 0.9f)));
    return {p.ToBitmap("panel"), SliceBorder};
}

NineSlice Button() {
    Painter p(SliceSize, SliceSize, 96.0f);
    const Shape face = Shape::RoundedRect({7, 8}, {89, 84}, 26);
    // A deeper rim below the face makes it look pressable.
    p.Shadow(face.Translate({0, 4}), 3.0f);
    p.Fill(face.Grow(3.5f).Translate({0, 2}), Paint::Solid(Color::white()));
    p.Fill(face.Grow(3.5f), Paint::Solid(Color::white()));
    p.Fill(face.Translate({0, 3}), Paint::Solid(Palette::furDark));
    p.Fill(face, Sticker::Lit(face, Palette::orange, 0.3f));
    p.FillClipped(Shape::RoundedRect({14, 12}, {82, 36}, 12), face,
                  Paint::Solid(Palette::WithAlpha(Color::white(), 0.2f)));
    return {p.ToBitmap("button"), SliceBorder};
}
} // namespace GameArt
