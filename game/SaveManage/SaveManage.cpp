#include "game/SaveManage/SaveManage.h"
#include "engine/core/Log.h"
#include "engine/io/Storage.h"
#include "game/SaveManage/JsonRecord.h"
#include <map>

namespace Save {
namespace {
// How many damaged copies of one file are kept: "<name>.damaged" the newest,
// then "<name>.damaged.1" and "<name>.damaged.2".
constexpr int kDamagedCopies = 3;
// How many of the values brought into range one warning names.
constexpr size_t kNotesShown = 6;

struct SaveHealth {
    bool cannotWrite = false; // the start-up check failed
    bool writeFailed = false; // a save failed after a good start
    std::string notice;       // for the player, until taken
};

SaveHealth& Health() {
    static SaveHealth health;
    return health;
}

std::string DamagedName(const std::string& saveFileName, int copy) {
    return copy == 0 ? saveFileName + ".damaged" : saveFileName + ".damaged." + std::to_string(copy);
}

bool IsDamagedCopyOf(const std::string& fileName, const std::string& saveFileName) {
    for (int copy = 0; copy < kDamagedCopies; ++copy)
        if (fileName == DamagedName(saveFileName, copy)) return true;
    return false;
}
} // namespace

bool SaveManage::FileExsit(const std::string& saveFileName) {
    return Storage::Exists(Storage::PathFor(saveFileName));
}

void SaveManage::DeleteSaveFile(const std::string& saveFileName) {
    const std::string path = Storage::PathFor(saveFileName);
    if (Storage::Exists(path)) Storage::Delete(path);
}

void SaveManage::DeleteWithCopies(const std::string& saveFileName) {
    DeleteSaveFile(saveFileName);
    for (const std::string& name : Storage::FileNames())
        if (IsDamagedCopyOf(name, saveFileName) || Storage::IsTemporaryOf(name, saveFileName))
            Storage::Delete(Storage::PathFor(name));
}

bool SaveManage::PrepareDataFolder(std::string& why) {
    SaveHealth& health = Health();
    health = {};
    if (!Storage::CheckWritable(why)) {
        Log::Error(Str("Saves cannot be written: ", why));
        health.cannotWrite = true;
        health.notice = kCannotSaveNotice;
        return false;
    }
    if (const int removed = Storage::RemoveStaleTemporaries(); removed > 0)
        Log::Info(Str("Removed ", removed, " temporary file(s) left by an interrupted save"));
    return true;
}

void SaveManage::ReportUnwritable(const std::string& why) {
    SaveHealth& health = Health();
    if (health.cannotWrite) return;
    Log::Error(Str("Saves cannot be written: ", why));
    health.cannotWrite = true;
    health.notice = kCannotSaveNotice;
}

std::string SaveManage::TakeNotice() {
    return std::exchange(Health().notice, std::string());
}

void SaveManage::WriteText(const std::string& saveFileName, const std::string& text) {
    // The caller is not told of a failed write; the storage layer keeps the old
    // file in that case, and the player hears of it once.
    if (Storage::WriteTextAtomic(Storage::PathFor(saveFileName), text)) return;
    SaveHealth& health = Health();
    if (health.cannotWrite || health.writeFailed) return;
    health.writeFailed = true;
    health.notice = kSaveFailedNotice;
}

bool SaveManage::ReadJson(const std::string& saveFileName, Json& out) {
    std::string text;
    if (!Storage::ReadText(Storage::PathFor(saveFileName), text)) return false;
    std::string why;
    if (TryParseJson(text, out, &why)) return true;
    KeepDamaged(saveFileName, why);
    return false;
}

void SaveManage::BeginRead() {
    ClampNotes().clear();
}

void SaveManage::EndRead(const std::string& saveFileName) {
    // Several screens read the same file before it is written back in range: one
    // warning for the same values, until a clean read.
    static std::map<std::string, std::string> lastSaid;
    std::vector<std::string>& notes = ClampNotes();
    if (notes.empty()) {
        lastSaid.erase(saveFileName);
        return;
    }
    std::string listed;
    for (size_t i = 0; i < notes.size() && i < kNotesShown; ++i)
        listed += (i ? ", " : "") + notes[i];
    if (notes.size() > kNotesShown) listed += Str(" and ", notes.size() - kNotesShown, " more");
    notes.clear();
    std::string& said = lastSaid[saveFileName];
    if (said == listed) return;
    said = listed;
    Log::Warning(Str(saveFileName, ": values outside their ranges were brought into them (", listed, ")"));
}

void SaveManage::KeepDamaged(const std::string& saveFileName, const std::string& why) {
    const std::string path = Storage::PathFor(saveFileName);
    std::string text, newest;
    if (!Storage::ReadText(path, text)) return;
    // An empty file holds nothing worth keeping.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // Read again (the next screen tries too), the same damage is kept once.
    if (Storage::ReadText(Storage::PathFor(DamagedName(saveFileName, 0)), newest) && newest == text) return;
    // The older copies move down one place; the oldest goes.
    for (int copy = kDamagedCopies - 1; copy > 0; --copy) {
        const std::string older = Storage::PathFor(DamagedName(saveFileName, copy - 1));
        if (Storage::Exists(older)) Storage::Rename(older, Storage::PathFor(DamagedName(saveFileName, copy)));
    }
    if (Storage::WriteTextAtomic(Storage::PathFor(DamagedName(saveFileName, 0)), text))
        Log::Warning(Str(saveFileName, " could not be read (", why, "); a copy is kept as ",
                         DamagedName(saveFileName, 0)));
}

} // namespace Save
