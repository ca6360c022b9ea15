#pragma once
// A picture for UI images: a region of a bitmap (generated art) or of a texture
// the renderer made itself (a level preview rendered from a camera).
//
//   SpritePtr star = Sprite::Create(starBitmap);          // the whole bitmap
//   SpritePtr panel = Sprite::Create(panelBitmap, "panel", {24, 24, 24, 24}); // 9-slice
//   image->sprite = star;
//
// Pixel rectangles are measured from the bitmap's top-left corner, y downward, as
// Bitmap stores its rows; texture coordinates follow the same convention (v = 0 is
// the first row).
#include "engine/math/Rect.h"
#include "engine/render/Bitmap.h"
#include <cstdint>
#include <memory>
#include <string>

struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f; // pixels
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Bitmap> bitmap;
    uint32_t textureId = 0; // a renderer texture, used when there is no bitmap
    int textureWidth = 0;   // size of that texture, for texture coordinates
    int textureHeight = 0;
    Rect rect;                  // pixels, from the top-left corner
    SpriteBorder border;        // 9-slice margins, pixels
    float pixelsPerUnit = 1.0f; // pixels per canvas unit

    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Bitmap> bitmap, std::string name = {},
                                                SpriteBorder border = {});
    static std::shared_ptr<const Sprite> FromTexture(uint32_t textureId, int width, int height,
                                                     std::string name = {});

    // Size in canvas units at its native resolution.
    Vector2 nativeSize() const { return rect.size() / (pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f); }
    int sourceWidth() const { return bitmap ? bitmap->width : textureWidth; }
    int sourceHeight() const { return bitmap ? bitmap->height : textureHeight; }
    // Texture coordinates of a point given in sprite pixels (0..rect.size, y downward).
    Vector2 UV(float px, float py) const;
};

using SpritePtr = std::shared_ptr<const Sprite>;
