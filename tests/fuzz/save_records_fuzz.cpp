// Feeds arbitrary text to the readers of the two save records a player's
// device holds ("userMes.os" and "LevelSave.os"): whatever is on disk, reading
// must give a record or nothing, and a record read back must write and read
// again to the same text.
#include "engine/io/Json.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/PlayerManage/Player.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
template <typename T> void RoundTrip(const Json& json) {
    T record{};
    bool read = false;
    try {
        read = FromJson(json, record);
    } catch (const std::exception&) {
        return; // the save layer turns a throwing reader into "no record"
    }
    if (!read) return;
    const std::string once = ToJson(record).dump();
    Json again;
    if (!TryParseJson(once, again)) std::abort();
    T second{};
    if (!FromJson(again, second) || ToJson(second).dump() != once) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json json;
    if (!TryParseJson(std::string(reinterpret_cast<const char*>(data), size), json)) return 0;
    RoundTrip<player::Player>(json);
    RoundTrip<Level::LevelList>(json);
    return 0;
}
