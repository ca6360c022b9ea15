#pragma once
// Colours are authored in sRGB (as a picker shows them); light adds up in
// linear space. The renderer converts material colours once per draw with
// these, and the shaders encode the result back to sRGB for the display.
#include "engine/math/Color.h"
#include <cmath>

namespace ColorSpace {
inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float LinearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
// Alpha is coverage, not light: it stays as it is.
inline Color ToLinear(const Color& c) {
    return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a};
}
inline Color ToSrgb(const Color& c) {
    return {LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b), c.a};
}
} // namespace ColorSpace
