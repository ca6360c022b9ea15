#pragma once
// The catalogue holder: the one surviving list of Level records, authored with
// the start scene and overlaid from "LevelSave.os".
//
//   Level::LevelInfo::LoadFromJson();   // saved locks, purchases and grades over the authored list
//   Level::LevelInfo::SaveSetting();    // the whole list back to the file
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/GameManage/LevelManage/Level.h"
#include <string>
#include <vector>

namespace Level {

class LevelButton;

class LevelInfo : public Behaviour {
public:
    std::vector<LevelPtr> levels; // in level order; entries are replaced, never edited in place, by loads
    bool _isLoading = false;      // the saved catalogue has been read in this run

    // The surviving holder; null before the start scene was built.
    static inline Ref<LevelInfo> instance;

    void Awake() override;

    static void SaveSetting();
    static void LoadFromJson();

    // The catalogue entry of a level run's record (the same number and scene
    // name), or null.
    static LevelPtr EntryFor(const Level& record);
    // The best grade the level has: the run's or the catalogue's, whichever is higher.
    static int BestGrade(const Level& record);
    // Raises the catalogue entry's grade to the run's where the run did better,
    // so a restart or a detour never loses stars already earned.
    static void KeepBestGrade(const Level& record);

    // Copies every saved entry over the entry of the same index; entries beyond
    // either list's end are left as they are. Shared by LevelManage.
    static void Overlay(std::vector<LevelPtr>& catalogue, const std::vector<LevelPtr>& saved);

    // Back to the catalogue as the scene authored it (deleting every save), and
    // read the file again at the next visit of the level list.
    void ResetToAuthored();

    static inline const std::string FILE_NAME = "LevelSave.os";

private:
    Ref<LevelButton> _lp;
    std::vector<Level> _authored; // copies: the entries in `levels` get replaced and edited
};

} // namespace Level
