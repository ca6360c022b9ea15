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
// no record. A file that is there but cannot be read (not JSON, nested absurdly
// deep, a field of the wrong type) is copied aside first, to "<name>.damaged"
// (the last three such copies are kept), because the game writes a fresh record
// over it next and the player's progress would otherwise be gone for good.
// Numbers outside their ranges are brought into them, with one warning per load.
// Writing replaces the file atomically (temporary file, then rename), so a crash
// or a full disk leaves the previous save intact rather than a torn one; a failed
// save is reported to the player once (TakeNotice).
#include "engine/io/Json.h"
#include <exception>
#include <optional>
#include <string>
#include <utility>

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
        BeginRead();
        try {
            read = FromJson(json, record);
        } catch (const std::exception&) {
            read = false;
        }
        if (!read) {
            BeginRead();
            KeepDamaged(saveFileName, "not such a record");
            return std::nullopt;
        }
        EndRead(saveFileName);
        return record;
    }

    static bool FileExsit(const std::string& saveFileName);
    static void DeleteSaveFile(const std::string& saveFileName);
    // The file, the temporary files of its writes and its damaged copies: what
    // starting over removes.
    static void DeleteWithCopies(const std::string& saveFileName);

    // At start: checks that saves can be written to the data folder and removes
    // what interrupted saves left there. False, with a one-line reason, when
    // progress cannot be saved; the player is then told once.
    static bool PrepareDataFolder(std::string& why);
    // The folder is known to be unusable (the browser could not read its stored
    // files, so writing back would lose them): the player is told once.
    static void ReportUnwritable(const std::string& why);
    // The sentence for the player about saving, once: after the start-up check
    // failed, or after the first failed save; empty otherwise.
    static std::string TakeNotice();
    static constexpr const char* kCannotSaveNotice = "存档文件夹无法写入，本次游戏的进度将不会被保存。";
    static constexpr const char* kSaveFailedNotice = "保存进度失败，最近的进度可能没有保存下来。";

private:
    static void WriteText(const std::string& saveFileName, const std::string& text);
    static bool ReadJson(const std::string& saveFileName, Json& out);
    static void BeginRead();
    static void EndRead(const std::string& saveFileName);
    static void KeepDamaged(const std::string& saveFileName, const std::string& why);
};

} // namespace Save
