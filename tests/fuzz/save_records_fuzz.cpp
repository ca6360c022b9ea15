// Feeds arbitrary text to the readers of the two save records a player's
// device holds ("userMes.os" and "LevelSave.os"): whatever is on disk, reading
// must give a record or nothing, and a record read back must write and read
// again to the same text.
//
// Each input is also read blown up, so that short inputs reach the large files a
// broken tool can leave: the first byte n, then up to three parts separated by
// zero bytes, a, b and c, give a repeated 400 n times, then b repeated 400 n
// times, then c, at most about a megabyte. "\xff" "[" "\0" "]" "\0" nests
// 102 000 levels deep.
#include "engine/io/Json.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/PlayerManage/Player.h"
#include "game/SaveManage/JsonRecord.h"
#include <algorithm>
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

constexpr size_t kMaxBlownUp = 1 << 20;

std::string BlownUp(const uint8_t* data, size_t size) {
    if (size < 2) return {};
    size_t times = static_cast<size_t>(data[0]) * 400;
    std::string parts[3];
    size_t part = 0;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && part < 2)
            ++part;
        else
            parts[part] += static_cast<char>(data[i]);
    }
    // At most about a megabyte, so that a run still tries many inputs a second.
    const size_t unit = parts[0].size() + parts[1].size();
    if (unit > 0) times = std::min(times, kMaxBlownUp / unit);
    std::string text;
    text.reserve(unit * times + parts[2].size());
    for (size_t i = 0; i < times; ++i)
        text += parts[0];
    for (size_t i = 0; i < times; ++i)
        text += parts[1];
    return text + parts[2];
}

void ReadBoth(const std::string& text) {
    Save::ClampNotes().clear(); // the save layer's warning reads them; here they would only pile up
    Json json;
    if (!TryParseJson(text, json)) return;
    RoundTrip<player::Player>(json);
    RoundTrip<Level::LevelList>(json);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadBoth(std::string(reinterpret_cast<const char*>(data), size));
    ReadBoth(BlownUp(data, size));
    return 0;
}
