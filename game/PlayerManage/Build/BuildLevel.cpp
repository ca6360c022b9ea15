/*
 * Converts self-made levels and their list to JSON and back; the readers return false for input
 * they cannot accept.
 */
#include "game/PlayerManage/Build/BuildLevel.h"
#include "game/SaveManage/JsonRecord.h"

Json ToJson(const BuildLevel& level) {
    Json j;
    j["levelName"] = level.levelName;
    j["encode"] = level.encode;
    return j;
}

bool FromJson(const Json& j, BuildLevel& out) {
    // On failure out may already hold the new levelName, so callers should drop it.
    return Save::IsRecord(j) && Save::ReadString(j, "levelName", out.levelName) &&
           Save::ReadString(j, "encode", out.encode);
}

Json ToJson(const BuildLevelList& list) {
    Json levels = Json::array();
    for (const BuildLevel& level : list.buildLevels)
        levels.push_back(ToJson(level));
    Json j;
    j["buildLevels"] = levels;
    return j;
}

bool FromJson(const Json& j, BuildLevelList& out) {
    if (!Save::IsRecord(j)) return false;
    auto it = j.find("buildLevels");
    // A missing or null list reads as an empty one and succeeds; any other non-array fails.
    if (it == j.end() || it->is_null()) {
        out.buildLevels.clear();
        return true;
    }
    if (!it->is_array()) return false;
    // Collected apart from out, so a bad third entry leaves the levels already in out untouched.
    std::vector<BuildLevel> levels;
    for (const Json& entry : *it) {
        BuildLevel level;
        if (!FromJson(entry, level)) return false;
        levels.push_back(std::move(level));
    }
    out.buildLevels = std::move(levels);
    return true;
}
