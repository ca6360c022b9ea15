#include "content/level/CameraArt.h"
#include "content/art/Painter.h"
#include "content/shell/ShellArt.h"
#include <algorithm>
#include <cstdint>

namespace CameraArt {

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A small integer hash: the same grain on every run and every machine.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

void Put(Bitmap& b, int x, int y, int r, int g, int bl, int a) {
    uint8_t* p = b.Pixel(x, y);
    p[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
    p[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
    p[2] = static_cast<uint8_t>(std::clamp(bl, 0, 255));
    p[3] = static_cast<uint8_t>(std::clamp(a, 0, 255));
}

// Snow with rolling bands and torn lines: a camera whose signal is jammed. Mostly
// opaque, so the view behind shows through only faintly.
Bitmap DrawInterference() {
    Bitmap b("camera-interference", kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const uint32_t row = Hash(static_cast<uint32_t>(y) * 2654435761U);
        const int band = (y / 24) % 5 == 2 ? 40 : 0;                            // a brighter rolling band
        const int tear = (row & 31) == 0 ? static_cast<int>(row >> 8) % 90 : 0; // a shifted line
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t n =
                Hash(static_cast<uint32_t>(x + tear) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U);
            const int grey = static_cast<int>(n & 0xff) / 2 + 40 + band;
            const int tint = static_cast<int>((n >> 8) & 15);
            Put(b, x, y, grey + tint, grey, grey + 2 * tint, 225);
        }
    }
    return b;
}

// The view almost clear, with a soft frame and a green tick in the corner: the
// hidden camera has been found.
Bitmap DrawFound() {
    Painter p(kWidth, kHeight, 160.0f);
    const float h = p.unitsHigh();
    p.Fill(Shape::RoundedRect({0, 0}, {160, h}, 0).Subtract(Shape::RoundedRect({6, 6}, {154, h - 6}, 6)),
           Paint::Solid(Color::FromBytes(40, 44, 52, 150)));
    p.Shadow(Shape::Circle({142, 18}, 11), 2.0f);
    p.Fill(Shape::Circle({142, 18}, 11), Paint::Solid(Color::FromBytes(46, 150, 80)));
    p.Fill(Shape::Polyline({{136, 18}, {141, 23}, {149, 13}}, 2.8f),
           Paint::Solid(Color::FromBytes(255, 255, 255)));
    // The recording light, now off.
    p.Fill(Shape::Circle({16, 16}, 4), Paint::Solid(Color::FromBytes(120, 120, 120, 200)));
    return p.ToBitmap("camera-found");
}
} // namespace

SpritePtr Interference() {
    return ShellArt::Cached("camera-interference", kWidth, kHeight, DrawInterference);
}

SpritePtr Found() {
    return ShellArt::Cached("camera-found", kWidth, kHeight, DrawFound);
}

} // namespace CameraArt
