#pragma once
// Draws shapes into a picture with anti-aliased edges. Drawing units are
// independent of pixels: a painter for a 100-unit wide design renders the same
// drawing at any bitmap size, so one icon serves every screen density.
//
//   Painter p(128, 128, 100.0f);              // 128 px, 100 units across
//   p.Shadow(Shape::Circle({50, 52}, 40), 4.0f);
//   p.Fill(Shape::Circle({50, 50}, 40).Grow(4), Paint::Solid(Palette::outline));
//   p.Fill(Shape::Circle({50, 50}, 40), Paint::Solid(Palette::peach));
//   Bitmap icon = p.ToBitmap("dot");
#include "content/art/Paint.h"
#include "content/art/Shape.h"
#include "engine/render/Bitmap.h"
#include <string>
#include <vector>

class Painter {
public:
    Painter(int width, int height, float unitsWide);

    int width() const { return _width; }
    int height() const { return _height; }
    // Height of the picture in drawing units.
    float unitsHigh() const { return static_cast<float>(_height) / _scale; }

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // A blurred copy of the shape in the shadow colour, `softness` units wide at the edge.
    void Shadow(const Shape& shape, float softness, Color colour = Color::FromBytes(90, 50, 30, 64));
    // Paints only where `mask` is, as if clipped to it.
    void FillClipped(const Shape& shape, const Shape& mask, const Paint& paint, float opacity = 1.0f);

    Bitmap ToBitmap(const std::string& name) const;

private:
    template <typename Coverage>
    void Cover(const ShapeBounds& bounds, const Paint& paint, float opacity, Coverage c);

    int _width, _height;
    float _scale;               // pixels per unit
    std::vector<float> _pixels; // premultiplied RGBA
};
