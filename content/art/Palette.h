/*
 * Holds the shared colour constants as compile-time values, plus a helper that gives one of them a
 * different transparency. Being inline, the constants can sit in a header that several source
 * files include without clashing at link time.
 */
#pragma once
// The art's colours: soft and warm, so the icons read as one family on the
// cream panels. Every picture is drawn from these.
#include "engine/math/Color.h"

namespace Palette {
inline constexpr Color paper = Color::FromBytes(255, 250, 242);
inline constexpr Color cream = Color::FromBytes(255, 243, 224);
inline constexpr Color sand = Color::FromBytes(246, 222, 190);
inline constexpr Color peach = Color::FromBytes(255, 190, 150);
inline constexpr Color apricot = Color::FromBytes(255, 163, 112);
inline constexpr Color orange = Color::FromBytes(240, 138, 75);
inline constexpr Color coral = Color::FromBytes(236, 104, 106);
inline constexpr Color rose = Color::FromBytes(255, 154, 166);
inline constexpr Color butter = Color::FromBytes(255, 214, 107);
inline constexpr Color gold = Color::FromBytes(240, 170, 50);
inline constexpr Color mint = Color::FromBytes(130, 205, 172);
inline constexpr Color sky = Color::FromBytes(130, 190, 232);
inline constexpr Color lavender = Color::FromBytes(178, 160, 230);
inline constexpr Color cocoa = Color::FromBytes(102, 70, 56);
inline constexpr Color mocha = Color::FromBytes(150, 110, 90);
inline constexpr Color stone = Color::FromBytes(170, 160, 155);
inline constexpr Color fur = Color::FromBytes(244, 168, 92);
inline constexpr Color furDark = Color::FromBytes(214, 126, 62);
inline constexpr Color muzzle = Color::FromBytes(255, 238, 218);
inline constexpr Color nose = Color::FromBytes(238, 124, 138);
inline constexpr Color eye = Color::FromBytes(170, 205, 90);
inline constexpr Color laser = Color::FromBytes(255, 38, 38);
inline constexpr Color outline = Color::FromBytes(255, 255, 255);
// The same four bytes are written out again as the default colour of Painter::Shadow, so a change
// here does not reach shadows drawn with that default.
inline constexpr Color shadow = Color::FromBytes(90, 50, 30, 64);

// Replaces the alpha instead of scaling it, so a colour that was already translucent loses its old
// value.
inline constexpr Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
} // namespace Palette
