/*
 * Fills a Level from authoring values and turns it into a JSON object and back. ToJson and
 * FromJson must agree on every key and type: a field added to one alone is lost or never read.
 * FromJson reads straight into the record it is given and stops at the first field that fails, so
 * after a false result the record may be partly overwritten and should be dropped.
 */
#include "game/GameManage/LevelManage/Level.h"
#include "game/SaveManage/JsonRecord.h"

namespace Level {

void Level::InitInfo(int32_t level_, const std::string& standName, const std::string& levelName_,
                     bool isLocked_, bool isPurchased_, float value_, const std::string& levelMes_,
                     bool isCompleted_, int32_t gread_, float deadLine_, const std::shared_ptr<const Bitmap>&,
                     const std::vector<std::string>& passText_, const std::vector<LevelTags>& levelTags) {
    level = level_;
    levelName = levelName_;
    standLevelName = standName;
    isLocked = isLocked_;
    levelMes = levelMes_;
    isPurchased = isPurchased_;
    value = value_;
    isCompleted = isCompleted_;
    gread = gread_;
    deadLine = deadLine_;
    passText = passText_;
    tags = levelTags;
}

Json ToJson(const Level& l) {
    Json j;
    j["level"] = l.level;
    j["levelName"] = l.levelName;
    j["standLevelName"] = l.standLevelName;
    j["isLocked"] = l.isLocked;
    j["isPurchased"] = l.isPurchased;
    j["isCompleted"] = l.isCompleted;
    j["value"] = JsonFloat(l.value);
    j["levelMes"] = l.levelMes;
    j["passText"] = Save::StringsJson(l.passText);
    j["goals"] = Save::StringsJson(l.goals);
    j["bans"] = Save::StringsJson(l.bans);
    j["gread"] = l.gread;
    j["deadLine"] = JsonFloat(l.deadLine);
    // Tags are stored by enumerator number, so renumbering LevelTags would change what existing
    // saves mean.
    Json tags = Json::array();
    for (LevelTags t : l.tags)
        tags.push_back(static_cast<int32_t>(t));
    j["tags"] = tags;
    return j;
}

bool FromJson(const Json& j, Level& out) {
    // The reader works on plain integers, so the record's present tags are copied in first; if the
    // read leaves the list as it is, the loop at the end puts the same tags back.
    std::vector<int32_t> tags;
    for (LevelTags t : out.tags)
        tags.push_back(static_cast<int32_t>(t));
    const bool ok =
        Save::IsRecord(j) && Save::ReadInt(j, "level", out.level, 0, kMaxLevelNumber) &&
        Save::ReadString(j, "levelName", out.levelName) &&
        Save::ReadString(j, "standLevelName", out.standLevelName) &&
        Save::ReadBool(j, "isLocked", out.isLocked) && Save::ReadBool(j, "isPurchased", out.isPurchased) &&
        Save::ReadBool(j, "isCompleted", out.isCompleted) &&
        Save::ReadFloat(j, "value", out.value, 0.0f, kMaxValue) &&
        Save::ReadString(j, "levelMes", out.levelMes) && Save::ReadStrings(j, "passText", out.passText) &&
        Save::ReadStrings(j, "goals", out.goals) && Save::ReadStrings(j, "bans", out.bans) &&
        Save::ReadInt(j, "gread", out.gread, kNeverEntered, kMaxGrade) &&
        Save::ReadFloat(j, "deadLine", out.deadLine, 0.0f, kMaxDeadLine) && Save::ReadInts(j, "tags", tags);
    if (!ok) return false;
    // Tags are replaced only once every field has been read, unlike the fields above, which are
    // written as the chain goes.
    out.tags.clear();
    for (int32_t t : tags)
        out.tags.push_back(static_cast<LevelTags>(t));
    return true;
}

} // namespace Level
