/*
 * Converts the player record to and from its JSON object. Both directions spell the same keys, and
 * a key changed on one side alone would be treated as missing on load.
 */
#include "game/PlayerManage/Player.h"
#include "game/SaveManage/JsonRecord.h"

namespace player {

Json ToJson(const Player& p) {
    Json j;
    j["achievement"] = p.achievement;
    j["money"] = JsonFloat(p.money);
    j["isFirstPlayRay"] = p.isFirstPlayRay;
    j["isFirstChangeCam"] = p.isFirstChangeCam;
    j["isFirstChangeAttention"] = p.isFirstChangeAttention;
    j["moveSpeed"] = JsonFloat(p.moveSpeed);
    j["musicVolum"] = JsonFloat(p.musicVolum);
    j["soundVolum"] = JsonFloat(p.soundVolum);
    j["frameNum"] = p.frameNum;
    return j;
}

// The chain stops at the first unreadable field, so on false `out` may already hold the fields
// before it and must not be used.
bool FromJson(const Json& j, Player& out) {
    if (!Save::IsRecord(j)) return false;
    // Set before the readers run, because they leave a missing key's field alone: without
    // `moveSpeed` the result is 1.0, not the constructed 0.1.
    if (!j.contains("moveSpeed")) out.moveSpeed = kFirstMoveSpeed;
    if (!j.contains("musicVolum")) out.musicVolum = kFirstVolume;
    if (!j.contains("soundVolum")) out.soundVolum = kFirstVolume;
    if (!j.contains("frameNum")) out.frameNum = kFirstFrameRate;
    // `frameNum` is read without a range, so any 32-bit whole number is accepted for it.
    return Save::ReadInt(j, "achievement", out.achievement, 0, kMaxAchievement) &&
           Save::ReadFloat(j, "money", out.money, 0.0f, kMaxMoney) &&
           Save::ReadBool(j, "isFirstPlayRay", out.isFirstPlayRay) &&
           Save::ReadBool(j, "isFirstChangeCam", out.isFirstChangeCam) &&
           Save::ReadBool(j, "isFirstChangeAttention", out.isFirstChangeAttention) &&
           Save::ReadFloat(j, "moveSpeed", out.moveSpeed, 0.0f, kMaxMoveSpeed) &&
           Save::ReadFloat(j, "musicVolum", out.musicVolum, 0.0f, kMaxVolume) &&
           Save::ReadFloat(j, "soundVolum", out.soundVolum, 0.0f, kMaxVolume) &&
           Save::ReadInt(j, "frameNum", out.frameNum);
}

} // namespace player
