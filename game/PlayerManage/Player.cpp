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

bool FromJson(const Json& j, Player& out) {
    return Save::IsRecord(j) && Save::ReadInt(j, "achievement", out.achievement) &&
           Save::ReadFloat(j, "money", out.money) &&
           Save::ReadBool(j, "isFirstPlayRay", out.isFirstPlayRay) &&
           Save::ReadBool(j, "isFirstChangeCam", out.isFirstChangeCam) &&
           Save::ReadBool(j, "isFirstChangeAttention", out.isFirstChangeAttention) &&
           Save::ReadFloat(j, "moveSpeed", out.moveSpeed) &&
           Save::ReadFloat(j, "musicVolum", out.musicVolum) &&
           Save::ReadFloat(j, "soundVolum", out.soundVolum) && Save::ReadInt(j, "frameNum", out.frameNum);
}

} // namespace player
