/*
 * Paints shapes into a float RGBA buffer whose colours are premultiplied by alpha. Fill, Shadow
 * and FillClipped each turn a shape's signed distance into a coverage from 0 to 1 and pass it to
 * Cover, which blends the paint over the pixels already there. The order of calls is therefore the
 * stacking order. ToBitmap leaves the buffer as it is and converts a copy to 8-bit colours with
 * separate alpha.
 */
#include "content/art/Painter.h"
#include <algorithm>
#include <cmath>

// The scale is pixels per drawing unit for both axes: 128 pixels over 100 units give 1.28.
// unitsWide must not be zero. The buffer starts fully transparent.
Painter::Painter(int width, int height, float unitsWide)
    : _width(width), _height(height), _scale(static_cast<float>(width) / unitsWide),
      _pixels(static_cast<size_t>(width) * height * 4, 0.0f) {}

template <typename Coverage>
void Painter::Cover(const ShapeBounds& b, const Paint& paint, float opacity, Coverage coverage) {
    // One spare pixel on each side leaves room for the soft edge, and the clamping keeps the index
    // below inside the buffer. A shape wholly outside gives an empty range and draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.minX * _scale)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.minY * _scale)) - 1);
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(b.maxX * _scale)) + 1);
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(b.maxY * _scale)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Pixel centres, in drawing units.
            const Vector2 p((static_cast<float>(x) + 0.5f) / _scale, (static_cast<float>(y) + 0.5f) / _scale);
            const float cover = coverage(p);
            if (cover <= 0.0f) continue;
            const Color c = paint.At(p);
            const float a = c.a * cover * opacity;
            float* d = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
            // The stored colour already contains its alpha, so only the new one is multiplied by
            // a. Half-clear white over nothing stores 0.5 in all four channels; a second coat
            // makes it 0.75.
            d[0] = c.r * a + d[0] * (1.0f - a);
            d[1] = c.g * a + d[1] * (1.0f - a);
            d[2] = c.b * a + d[2] * (1.0f - a);
            d[3] = a + d[3] * (1.0f - a);
        }
    }
}

// Distances are negative inside the shape and are scaled to pixels here. A pixel centre right on
// the edge gets 0.5.
void Painter::Fill(const Shape& shape, const Paint& paint, float opacity) {
    // Half a pixel either side of the edge blends from inside to outside.
    Cover(shape.bounds(), paint, opacity,
          [&](Vector2 p) { return std::clamp(0.5f - shape.DistanceAt(p) * _scale, 0.0f, 1.0f); });
}

void Painter::Shadow(const Shape& shape, float softness, Color colour) {
    // At least half a pixel, which avoids a division by zero for softness 0 and keeps the edge as
    // smooth as Fill's.
    const float soft = std::max(softness, 0.5f / _scale);
    // The fade reaches `soft` units outside the shape, so the bounds must grow by as much or the
    // shadow would be cut off.
    Cover(shape.bounds().Grown(soft), Paint::Solid(colour), 1.0f, [&](Vector2 p) {
        const float t = std::clamp(0.5f - shape.DistanceAt(p) / (2.0f * soft), 0.0f, 1.0f);
        // Eases both ends of the fade: 0.25 becomes about 0.16, while 0, 0.5 and 1 stay put.
        return t * t * (3.0f - 2.0f * t);
    });
}

// The product of both coverages. The shape's bounds are enough, since outside them the first
// factor is 0.
void Painter::FillClipped(const Shape& shape, const Shape& mask, const Paint& paint, float opacity) {
    Cover(shape.bounds(), paint, opacity, [&](Vector2 p) {
        const float a = std::clamp(0.5f - shape.DistanceAt(p) * _scale, 0.0f, 1.0f);
        return a * std::clamp(0.5f - mask.DistanceAt(p) * _scale, 0.0f, 1.0f);
    });
}

Bitmap Painter::ToBitmap(const std::string& name) const {
    Bitmap out(name, _width, _height);
    std::vector<float> straight(_pixels.size());
    // Divides the alpha back out; empty pixels get black for now, to avoid dividing by zero.
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        const float a = _pixels[i + 3];
        for (int k = 0; k < 3; ++k)
            straight[i + static_cast<size_t>(k)] = a > 0.0f ? _pixels[i + static_cast<size_t>(k)] / a : 0.0f;
        straight[i + 3] = a;
    }
    // Texture filtering mixes a visible edge pixel with its transparent
    // neighbours; giving those the edge's colour keeps edges from going dark.
    std::vector<bool> known(straight.size() / 4);
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = straight[i * 4 + 3] > 0.0f;
    // Each pass spreads the colour by one pixel, so it reaches four pixels out from the drawing.
    // Alpha stays 0 there.
    for (int pass = 0; pass < 4; ++pass) {
        // Pixels filled in this pass count only from the next one on, so the result doesn't depend
        // on the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                const size_t i = static_cast<size_t>(y) * _width + x;
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                    const size_t j = static_cast<size_t>(ny) * _width + nx;
                    if (!known[j]) continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += straight[j * 4 + static_cast<size_t>(c)];
                    ++n;
                }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c)
                    straight[i * 4 + static_cast<size_t>(c)] = sum[c] / static_cast<float>(n);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
    for (size_t i = 0; i < straight.size(); ++i)
        out.rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(straight[i], 0.0f, 1.0f) * 255.0f));
    return out;
}
