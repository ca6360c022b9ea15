#pragma once
// An offscreen picture a camera can draw into instead of the screen (the level
// preview pictures). The record only says how big it is; the GL back end owns
// the framebuffer behind it and copies the result into `pixels` after drawing,
// so headless code can read it like any generated bitmap.
#include "engine/render/Bitmap.h"
#include <cstdint>
#include <memory>

class RenderTexture {
public:
    RenderTexture(int w, int h) : width(w), height(h) {}
    int width;
    int height;
    // Filled by the back end after a camera rendered into this texture; stays
    // empty headless. Rows from the top, as every Bitmap.
    Bitmap pixels;
    // Bumped by the back end each time `pixels` is rewritten.
    uint64_t version = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;
