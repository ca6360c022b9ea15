#pragma once
// One stored self-made level, and the root record of "Build.os":
// {"buildLevels":[{"levelName":"Room","encode":"Room:..."}, ...]} in the order the
// levels were added.
//
//   BuildLevelList list;
//   list.buildLevels.push_back({"", pastedText});   // named when the list screen shows it
//   Save::SaveManage::SaveByJson("Build.os", list);
#include "engine/io/Json.h"
#include <string>
#include <vector>

struct BuildLevel {
    std::string levelName; // the part of encode before its first ':'; empty until the list names it
    std::string encode;    // the whole shared level text, name and ':' included

    bool operator==(const BuildLevel&) const = default;
};

struct BuildLevelList {
    std::vector<BuildLevel> buildLevels;
};

Json ToJson(const BuildLevel& level);
bool FromJson(const Json& j, BuildLevel& out);
Json ToJson(const BuildLevelList& list);
// An entry that is not a level record makes the whole list unreadable, so a
// damaged file is kept aside whole instead of being saved back half-read.
bool FromJson(const Json& j, BuildLevelList& out);
