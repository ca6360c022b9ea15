#pragma once
// The house style in one call: a soft shadow below, a white outline, then the
// shape itself.
#include "content/art/Painter.h"
#include "content/art/Palette.h"

namespace Sticker {
inline constexpr float OutlineWidth = 4.0f;

inline void Draw(Painter& p, const Shape& shape, const Paint& paint, float outline = OutlineWidth) {
    p.Shadow(shape.Grow(outline).Translate({0.0f, 2.5f}), 2.5f);
    p.Fill(shape.Grow(outline), Paint::Solid(Palette::outline));
    p.Fill(shape, paint);
}

// A top-lit fill: lighter at the top edge of `shape`, the colour itself at the bottom.
inline Paint Lit(const Shape& shape, Color c, float lift = 0.18f) {
    const ShapeBounds& b = shape.bounds();
    const Color top = Color::Lerp(c, Color::white(), lift);
    return Paint::Linear({0.0f, b.minY}, top, {0.0f, b.maxY}, c);
}

// A round button disc in the house style, centre (50, 50) of a 100-unit design.
inline Shape Disc() {
    return Shape::Circle({50.0f, 50.0f}, 40.0f);
}
} // namespace Sticker
