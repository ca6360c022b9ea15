/*
 * Builds shared, read-only sprites that cover a whole bitmap or renderer texture, and maps points
 * inside a sprite to texture coordinates.
 */
#include "engine/ui/Sprite.h"

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Bitmap> bitmap, std::string name,
                                             SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    s->name = name.empty() && bitmap ? bitmap->name : std::move(name);
    if (bitmap) s->rect = Rect(0, 0, static_cast<float>(bitmap->width), static_cast<float>(bitmap->height));
    // Moved only after the name and rectangle have been read from it, since the move leaves the
    // parameter null.
    s->bitmap = std::move(bitmap);
    s->border = border;
    return s;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(uint32_t textureId, int width, int height,
                                                  std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->textureId = textureId;
    s->textureWidth = width;
    s->textureHeight = height;
    s->rect = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    return s;
}

Vector2 Sprite::UV(float px, float py) const {
    float w = static_cast<float>(sourceWidth()), h = static_cast<float>(sourceHeight());
    // With no source size there is nothing to divide by, so every point maps to the origin.
    if (w <= 0 || h <= 0) return {0, 0};
    // For a region starting at x = 64 in a source 256 wide, px = 32 gives 96 / 256 = 0.375.
    return {(rect.x + px) / w, (rect.y + py) / h};
}
