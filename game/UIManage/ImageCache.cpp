/*
 * The first instance to wake survives scene loads, while a later one removes just its own
 * component and leaves its object alone.
 */
#include "game/UIManage/ImageCache.h"
#include "engine/core/GameObject.h"

void ImageCache::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(this);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

SpritePtr ImageCache::Picture(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= images.size()) return nullptr;
    return images[static_cast<size_t>(level)];
}

void ImageCache::Store(int level, SpritePtr picture) {
    if (level < 0) return;
    // Storing level 5 in an empty cache makes six slots, the first five null.
    if (static_cast<size_t>(level) >= images.size()) images.resize(static_cast<size_t>(level) + 1);
    images[static_cast<size_t>(level)] = std::move(picture);
}
