#pragma once
// The root record of "LevelSave.os": {"levels":[...]} in catalogue order.
#include "game/GameManage/LevelManage/Level.h"
#include <vector>

namespace Level {

struct LevelList {
    std::vector<LevelPtr> levels;
};

Json ToJson(const LevelList& list);
// An entry that is not a level record makes the whole list unreadable: a
// catalogue is never overlaid from a half-understood file.
bool FromJson(const Json& j, LevelList& out);

} // namespace Level
