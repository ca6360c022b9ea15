/*
 * Gives levels that have no picture yet a drawn card, stored under the level's own number.
 */
#include "content/shell/LevelPictures.h"
#include "content/shell/ShellArt.h"
#include "game/UIManage/ImageCache.h"
#include "game/UIManage/LevelPictureBaker.h"
#include <string>

void FillLevelCards(ImageCache& cache, const std::vector<Level::LevelPtr>& levels) {
    // As large as the picture that will replace it.
    constexpr int kWidth = LevelPictureBaker::kWidth, kHeight = LevelPictureBaker::kHeight;
    for (const Level::LevelPtr& level : levels) {
        // Null entries are passed over, and a picture already in the cache is kept, so calling
        // this again replaces nothing.
        if (!level || cache.Picture(level->level)) continue;
        const int index = level->level;
        // The number is captured by value because the card may be painted after this loop has
        // ended.
        cache.Store(index, ShellArt::Cached("level-card-" + std::to_string(index), kWidth, kHeight,
                                            [index] { return ShellArt::LevelCard(index, kWidth, kHeight); }));
    }
}
