#pragma once
// A picture in memory: 8-bit RGBA, rows from the top, no padding. Generated art
// (icons, the cat's status pictures, level cards) is drawn into bitmaps by code
// and uploaded as textures by the renderer.
//
// A deferred bitmap knows its name and size at once but paints its pixels only
// when they are first asked for, so a picture nobody draws (a headless run, a
// screen not shown yet) costs nothing:
//
//   auto icon = Bitmap::Deferred("gear", 128, 128, [] { return DrawGear(128); });
//   icon->width;     // 128, nothing painted yet
//   icon->Pixels();  // paints once, then returns the same pixels
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Bitmap {
    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4; empty in a deferred bitmap until Pixels() paints it.
    mutable std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(std::string n, int w, int h)
        : name(std::move(n)), width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) {
        Pixels();
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    const uint8_t* Pixel(int x, int y) const { return &Pixels()[(static_cast<size_t>(y) * width + x) * 4]; }

    // `paint` must return a picture of exactly width x height; it runs at most once.
    static std::shared_ptr<const Bitmap> Deferred(std::string name, int width, int height,
                                                  std::function<Bitmap()> paint);
    // The pixels, painted first when the bitmap is deferred and not painted yet.
    const std::vector<uint8_t>& Pixels() const;
    bool painted() const { return !_paint; }

private:
    mutable std::function<Bitmap()> _paint;
};
