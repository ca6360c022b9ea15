#pragma once
// Pictures of the start and level-selection screens that the shared art does
// not have: backgrounds, white shapes for tinting, the settings icons and the
// level cards shown where a level has no rendered picture.
//
//   image->sprite = ShellArt::Cached("gear", 128, 128, [] { return ShellArt::Gear(128); });
//   image->color = Palette::cocoa;          // white shapes take any tint
#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"
#include <functional>
#include <string>

namespace ShellArt {
// Warm paper with a few faint paw prints; stretched over the whole screen.
Bitmap Background(int width = 640, int height = 300);
// White rounded rectangle for 9-slicing (the border is a quarter of the size).
Bitmap RoundRect(int size = 128);
Bitmap Disc(int size = 128);
Bitmap Gear(int size = 128);
Bitmap Cross(int size = 128);
Bitmap Arrow(int size = 128); // pointing left
Bitmap Power(int size = 128);
// The red dot with its glow, for the title.
Bitmap LaserDot(int size = 128);
// A card for level `number` (shown from 1): a tinted little room with the cat
// and the number; 512 x 280 like a rendered picture.
Bitmap LevelCard(int index, int width = 512, int height = 280);

// The sprite of `key`: a `width` x `height` picture that `paint` draws the first
// time a renderer shows it (never, headless), shared afterwards.
SpritePtr Cached(const std::string& key, int width, int height, std::function<Bitmap()> paint,
                 float border = 0.0f);
} // namespace ShellArt
