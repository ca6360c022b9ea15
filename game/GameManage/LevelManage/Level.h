#pragma once
// One entry of the level catalogue, and the record a level run works on.
//
// Records are shared, not copied: the catalogue, a level run and the level
// script all hold the same Level object, so a script that rewrites a goal text
// (the thirsty level's hidden camera) rewrites what the catalogue saves.
//
//   auto record = std::make_shared<Level::Level>();
//   record->levelName = "NeedCat";
//   Json text = Level::ToJson(*record);
#include "engine/io/Json.h"
#include "game/GameManage/LevelManage/LevelTags.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Bitmap;

namespace Level {

// The ranges of the numbers a saved entry holds; a file's value outside one is
// brought into it on load, before any rule adds to it or counts from it.
constexpr int32_t kMaxLevelNumber = 9999;
constexpr int32_t kNeverEntered = -1;
constexpr int32_t kMaxGrade = 3;
constexpr float kMaxValue = 1.0e6f;
constexpr float kMaxDeadLine = 1.0e6f;

struct Level {
    int32_t level = 0;          // index in the catalogue and in the picture cache
    std::string levelName;      // scene name; also what a level run is matched by
    std::string standLevelName; // display name
    bool isLocked = false;
    bool isPurchased = false; // still has to be bought with achievement points
    bool isCompleted = false; // true only between a win and the next scene change
    float value = 0.0f;       // price in achievement points
    std::string levelMes;
    std::vector<std::string> passText; // result comments; [0] is the default
    std::vector<std::string> goals;
    std::vector<std::string> bans;
    // Negative for a level never entered. A record missing the field reads as
    // never entered rather than as a level with no stars, which would unlock the next.
    int32_t gread = -1;
    float deadLine = 999.0f; // 999 or more: no countdown
    std::vector<LevelTags> tags;

    // Authoring helper; goals and bans are left alone and the picture is not
    // kept (pictures come from the picture cache by `level`).
    void InitInfo(int32_t level, const std::string& standName, const std::string& levelName, bool isLocked,
                  bool isPurchased, float value, const std::string& levelMes, bool isCompleted, int32_t gread,
                  float deadLine, const std::shared_ptr<const Bitmap>& sprite,
                  const std::vector<std::string>& passText, const std::vector<LevelTags>& levelTags);
};

using LevelPtr = std::shared_ptr<Level>;

Json ToJson(const Level& level);
bool FromJson(const Json& j, Level& out);

} // namespace Level
