#pragma once
// The persisted player record, "userMes.os": the achievement total, coins, the
// three first-time hint flags and the settings values.
#include "engine/io/Json.h"
#include <cstdint>

namespace player {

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
bool FromJson(const Json& j, Player& out);

} // namespace player
