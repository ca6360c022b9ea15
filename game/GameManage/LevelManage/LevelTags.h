#pragma once
// Labels of the level page. The member names are the very texts the player sees,
// and the numbers are what "LevelSave.os" stores, so neither may change.
#include <cstdint>
#include <string>

namespace Level {

enum class LevelTags : int32_t {
    有计时 = 0,
    多监控 = 1,
    Question = 2,
    面板 = 3,
    禁止事项 = 4,
    娱乐时间 = 5,
    Null = 6,
};

// The label text of a tag; empty for Null and for numbers no member carries (a
// newer save), which then show the tag template's own text.
std::string LevelTagName(LevelTags tag);

} // namespace Level
