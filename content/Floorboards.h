#pragma once
// A picture of wooden floorboards for floors: planks along the picture's v axis
// with their own tone each, dark seams, staggered end joints and a faint grain.
// Drawn by code from a fixed hash, so every run (and the sim) gets the same
// picture without touching the game's random numbers. It tiles seamlessly.
//
//   floor->mainTexture = Floorboards(512, 8);
//   floor->textureScale = {3, 3};        // a 6 m floor shows 24 planks across
#include "engine/render/Bitmap.h"
#include <memory>

// `size` pixels square, `planks` across it. Built once per size and count.
std::shared_ptr<const Bitmap> Floorboards(int size = 512, int planks = 8);
