#pragma once
// The picture cache's contents: a drawn card per level until a picture rendered
// from the level's own first camera replaces it (LevelPictureBaker).
#include "game/GameManage/LevelManage/Level.h"
#include <vector>

class ImageCache;

void FillLevelCards(ImageCache& cache, const std::vector<Level::LevelPtr>& levels);
