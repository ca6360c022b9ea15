#pragma once
// The persisted player record, "userMes.os": the achievement total, coins, the
// three first-time hint flags and the settings values.
#include "engine/io/Json.h"
#include <cstdint>

namespace player {

// What the settings screen chooses on a first start, before the player touches it.
constexpr float kFirstVolume = 1.0f;
constexpr float kFirstMoveSpeed = 1.0f;
constexpr int32_t kFirstFrameRate = 60;
// The ranges of the settings sliders and of the totals; a file's value outside
// one is brought into it on load.
constexpr float kMaxVolume = 1.0f;
constexpr float kMaxMoveSpeed = 2.0f;
constexpr float kMaxMoney = 1.0e9f;
constexpr int32_t kMaxAchievement = 1000000;

struct Player {
    int32_t achievement = 0; // sum of the non-negative star grades of all levels
    float money = 0.0f;
    bool isFirstPlayRay = true;
    bool isFirstChangeCam = true;
    bool isFirstChangeAttention = true;
    float moveSpeed = 0.1f; // the settings slider; the laser's aiming step does not read it
    float musicVolum = 0.0f;
    float soundVolum = 0.0f;
    int32_t frameNum = 0;
};

Json ToJson(const Player& p);
// A key the file lacks keeps its construction value, except the settings, which
// get their first-start values (a file cut short must not mute the game).
bool FromJson(const Json& j, Player& out);

} // namespace player
