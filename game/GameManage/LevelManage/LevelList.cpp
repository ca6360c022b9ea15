#include "game/GameManage/LevelManage/LevelList.h"
#include "game/SaveManage/JsonRecord.h"

namespace Level {

Json ToJson(const LevelList& list) {
    Json levels = Json::array();
    for (const LevelPtr& l : list.levels)
        levels.push_back(l ? ToJson(*l) : Json(nullptr));
    Json j;
    j["levels"] = levels;
    return j;
}

bool FromJson(const Json& j, LevelList& out) {
    if (!j.is_object()) return false;
    auto it = j.find("levels");
    if (it == j.end() || it->is_null()) {
        out.levels.clear();
        return true;
    }
    if (!it->is_array()) return false;
    std::vector<LevelPtr> levels;
    std::vector<std::string>& notes = Save::ClampNotes();
    for (const Json& entry : *it) {
        auto level = std::make_shared<Level>();
        const size_t before = notes.size();
        if (!FromJson(entry, *level)) return false;
        // An entry's number is its place in the list: the level list merges a
        // returning run by that number, so a wrong one would overwrite another level.
        const auto place = static_cast<int32_t>(levels.size());
        if (level->level != place) {
            notes.push_back("level " + std::to_string(level->level) + " -> " + std::to_string(place));
            level->level = place;
        }
        for (size_t n = before; n < notes.size(); ++n)
            notes[n] = "levels[" + std::to_string(levels.size()) + "]." + notes[n];
        levels.push_back(std::move(level));
    }
    out.levels = std::move(levels);
    return true;
}

} // namespace Level
