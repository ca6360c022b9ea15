/*
 * Keeps one catalogue alive across scenes, with value copies of its authored state, and serves the
 * static calls through that survivor. Without a survivor, saving and loading do nothing and a
 * grade query returns the run's own grade.
 */
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "engine/core/GameObject.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/SaveManage/SaveManage.h"
#include <algorithm>

namespace Level {

void LevelInfo::Awake() {
    if (!instance) {
        instance = this;
        DontDestroyOnLoad(gameObject());
        // Copied in Awake, before a load can replace the authored entries.
        for (const LevelPtr& l : levels)
            if (l) _authored.push_back(*l);
    } else if (instance.get() != this) {
        Destroy(gameObject());
    }
}

void LevelInfo::ResetToAuthored() {
    levels.clear();
    for (const Level& l : _authored)
        levels.push_back(std::make_shared<Level>(l));
    _isLoading = false;
}

void LevelInfo::SaveSetting() {
    if (!instance) return;
    LevelList list;
    list.levels = instance->levels;
    Save::SaveManage::SaveByJson(FILE_NAME, list);
}

void LevelInfo::LoadFromJson() {
    if (!instance) return;
    auto saved = Save::SaveManage::LoadFromJson<LevelList>(FILE_NAME);
    if (!saved) return;
    Overlay(instance->levels, saved->levels);
}

LevelPtr LevelInfo::EntryFor(const Level& record) {
    if (!instance || record.level < 0 || static_cast<size_t>(record.level) >= instance->levels.size())
        return nullptr;
    const LevelPtr& entry = instance->levels[static_cast<size_t>(record.level)];
    // The name is checked as well as the index, so a record numbered for a different level gets
    // null instead of changing that level's grade.
    return entry && entry->levelName == record.levelName ? entry : nullptr;
}

int LevelInfo::BestGrade(const Level& record) {
    const LevelPtr entry = EntryFor(record);
    return entry ? std::max(entry->gread, record.gread) : record.gread;
}

void LevelInfo::KeepBestGrade(const Level& record) {
    const LevelPtr entry = EntryFor(record);
    // A record that is itself the catalogue entry has nothing to raise. Otherwise 1 becomes 3
    // after a run of 3, while 3 stays after a run of 1.
    if (entry && entry.get() != &record && entry->gread < record.gread) entry->gread = record.gread;
}

void LevelInfo::Overlay(std::vector<LevelPtr>& catalogue, const std::vector<LevelPtr>& saved) {
    // The pointer is swapped, not the contents: anyone still holding the old entry no longer sees
    // or affects the catalogue.
    for (size_t i = 0; i < saved.size() && i < catalogue.size(); ++i)
        if (saved[i]) catalogue[i] = saved[i];
}

} // namespace Level
