/*
 * Writes a tag to JSON and reads it back under the same key, refusing values that are no record.
 */
#include "game/GameManage/LevelManage/Tag.h"
#include "game/SaveManage/JsonRecord.h"

namespace Level {

Json ToJson(const Tag& tag) {
    Json j;
    j["tagName"] = tag.tagName;
    return j;
}

bool FromJson(const Json& j, Tag& out) {
    return Save::IsRecord(j) && Save::ReadString(j, "tagName", out.tagName);
}

} // namespace Level
