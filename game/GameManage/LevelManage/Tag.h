#pragma once
// A tag label record. Kept for the shape of the catalogue's data; the level
// page shows LevelTags directly.
#include "engine/io/Json.h"
#include <string>

namespace Level {

struct Tag {
    std::string tagName;
};

Json ToJson(const Tag& tag);
bool FromJson(const Json& j, Tag& out);

} // namespace Level
