#pragma once
// A picture in memory: 8-bit RGBA, rows from the top, no padding. Generated art
// (icons, the cat's status pictures, level cards) is drawn into bitmaps by code
// and uploaded as textures by the renderer.
#include <cstdint>
#include <string>
#include <vector>

struct Bitmap {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4

    Bitmap() = default;
    Bitmap(std::string n, int w, int h)
        : name(std::move(n)), width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};
