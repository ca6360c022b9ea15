#include "content/Floorboards.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace {
// A well-mixed 32-bit hash to 0..1: the same picture everywhere.
float Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

Bitmap Draw(int size, int planks) {
    Bitmap picture("floorboards", size, size);
    const float plankWidth = static_cast<float>(size) / planks;
    // Two boards along each plank per picture, their joints staggered plank by plank.
    for (int x = 0; x < size; ++x) {
        const int plank = std::min(planks - 1, static_cast<int>(x / plankWidth));
        const float across = (x - plank * plankWidth) / plankWidth; // 0..1 over the plank
        const float joint = Hash(static_cast<uint32_t>(plank), 1) * size;
        for (int y = 0; y < size; ++y) {
            // Two boards per column, the joint staggered per plank; wraps, so it tiles.
            const float along = std::fmod(y + joint, static_cast<float>(size));
            const int board = along < size * 0.5f ? 0 : 1;
            const float boardPos = std::fmod(along, size * 0.5f) / (size * 0.5f);
            const uint32_t id = static_cast<uint32_t>(plank * 2 + board);
            // Each board a touch lighter or darker, warmer or cooler.
            float tone = 0.92f + 0.16f * Hash(id, 7);
            const float warmth = 0.04f * (Hash(id, 11) - 0.5f);
            // Grain: long, slightly wavy streaks along the board.
            const float wave = std::sin(boardPos * 6.2831853f * 1.5f + Hash(id, 3) * 6.0f) * 0.06f;
            const float grain = std::sin((across + wave) * 6.2831853f * (5.0f + 4.0f * Hash(id, 5)));
            tone *= 1.0f + 0.02f * grain;
            // Seams: darker lines between planks and at the board ends.
            const float sideSeam = std::min(across, 1.0f - across) * plankWidth;
            const float endSeam = std::min(boardPos, 1.0f - boardPos) * size * 0.5f;
            const float seam = std::min(sideSeam, endSeam);
            if (seam < 1.0f) tone *= 0.55f + 0.45f * seam;
            uint8_t* p = picture.Pixel(x, y);
            auto channel = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            // Near white: the material's colour gives the wood its hue.
            p[0] = channel(tone * (1.0f + warmth));
            p[1] = channel(tone * 0.97f);
            p[2] = channel(tone * (0.94f - warmth));
            p[3] = 255;
        }
    }
    return picture;
}
} // namespace

std::shared_ptr<const Bitmap> Floorboards(int size, int planks) {
    static std::map<std::pair<int, int>, std::shared_ptr<const Bitmap>> made;
    size = std::clamp(size, 16, 4096);
    planks = std::clamp(planks, 1, size / 4);
    auto& slot = made[{size, planks}];
    // Painted when a renderer first draws a floor with it; headless never.
    if (!slot)
        slot = Bitmap::Deferred("floorboards", size, size, [size, planks] { return Draw(size, planks); });
    return slot;
}
