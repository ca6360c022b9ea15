#pragma once
// The level pictures, by level number, kept across scene loads.
//
//   levelImg->sprite = ImageCache::Instance->Picture(level.level);
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include <vector>

class ImageCache : public Behaviour {
public:
    static inline Ref<ImageCache> Instance;

    std::vector<SpritePtr> images; // index: Level::level

    void Awake() override;

    // The picture of a level, or null for a number without one.
    SpritePtr Picture(int level) const;
    void Store(int level, SpritePtr picture);
};
