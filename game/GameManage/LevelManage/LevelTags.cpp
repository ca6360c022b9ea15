/*
 * Maps a tag to its label through a switch with no default, so a number outside the enum drops to
 * the last return.
 */
#include "game/GameManage/LevelManage/LevelTags.h"

namespace Level {

std::string LevelTagName(LevelTags tag) {
    switch (tag) {
    case LevelTags::有计时:
        return "有计时";
    case LevelTags::多监控:
        return "多监控";
    case LevelTags::Question:
        return "Question";
    case LevelTags::面板:
        return "面板";
    case LevelTags::禁止事项:
        return "禁止事项";
    case LevelTags::娱乐时间:
        return "娱乐时间";
    case LevelTags::Null:
        return "";
    }
    return "";
}

} // namespace Level
