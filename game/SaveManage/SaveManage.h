#pragma once
// Every persisted record of the game goes through here: one small JSON file per
// record in the private data folder, compact, keys in declaration order.
//
//   Save::SaveManage::SaveByJson("userMes.os", player);
//   if (Save::SaveManage::FileExsit("userMes.os"))
//       if (auto loaded = Save::SaveManage::LoadFromJson<player::Player>("userMes.os")) ...
//
// A record type T takes part by providing, next to itself (found by argument-
// dependent lookup):
//   Json ToJson(const T&);                 fields in declaration order
//   bool FromJson(const Json&, T& out);    false when the text is not such a record
//
// Reading never throws and never hands out a half-read record: any failure gives
// no record. A file that is there but cannot be read is copied aside first, to
// "<name>.damaged", because the game writes a fresh record over it next and the
// player's progress would otherwise be gone for good. Writing replaces the file atomically (temporary file,
// then rename), so a crash or a full disk leaves the previous save intact rather than a torn one.
#include "engine/io/Json.h"
#include <exception>
#include <optional>
#include <string>

namespace Save {

class SaveManage {
public:
    SaveManage() = delete;

    template <typename T> static void SaveByJson(const std::string& saveFileName, const T& data) {
        // Serialising is outside any guard: a record that cannot be written is a bug.
        WriteText(saveFileName, ToJson(data).dump());
    }

    template <typename T> static std::optional<T> LoadFromJson(const std::string& saveFileName) {
        Json json;
        if (!ReadJson(saveFileName, json)) return std::nullopt;
        T record{};
        bool read = false;
        try {
            read = FromJson(json, record);
        } catch (const std::exception&) {
            read = false;
        }
        if (!read) {
            KeepDamaged(saveFileName);
            return std::nullopt;
        }
        return record;
    }

    static bool FileExsit(const std::string& saveFileName);
    static void DeleteSaveFile(const std::string& saveFileName);

private:
    static void WriteText(const std::string& saveFileName, const std::string& text);
    static bool ReadJson(const std::string& saveFileName, Json& out);
    static void KeepDamaged(const std::string& saveFileName);
};

} // namespace Save
