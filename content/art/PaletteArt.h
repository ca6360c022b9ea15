#pragma once
// The builder palette's icons: each placeable object drawn side-on as a sticker on
// a cream card, so the row of icons reads as one set.
//
//   Bitmap icon = PaletteArt::Sofa(160);
//
// Sizes are in pixels; every drawing scales to the size asked for.
#include "engine/render/Bitmap.h"

namespace PaletteArt {
Bitmap Box(int size = 160);
Bitmap LowTable(int size = 160);
Bitmap Table(int size = 160);
Bitmap Chair(int size = 160);
Bitmap Sofa(int size = 160);
Bitmap Cushion(int size = 160);
Bitmap Bookshelf(int size = 160);
Bitmap Plant(int size = 160);
Bitmap Ball(int size = 160);
Bitmap WaterBowl(int size = 160);
Bitmap CardboardBox(int size = 160);
Bitmap Fish(int size = 160);
Bitmap FinishFlag(int size = 160);
Bitmap CameraSetting(int size = 160);
} // namespace PaletteArt
