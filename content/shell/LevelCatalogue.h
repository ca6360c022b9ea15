#pragma once
// The level catalogue as authored: ten levels in playing order. The goal, ban and
// comment lines of each record are as many as its level script marks and picks.
//
//   info->levels = LevelCatalogue();
#include "game/GameManage/LevelManage/Level.h"
#include <vector>

std::vector<Level::LevelPtr> LevelCatalogue();
