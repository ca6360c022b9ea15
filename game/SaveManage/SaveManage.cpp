#include "game/SaveManage/SaveManage.h"
#include "engine/core/Log.h"
#include "engine/io/Storage.h"

namespace Save {

bool SaveManage::FileExsit(const std::string& saveFileName) {
    return Storage::Exists(Storage::PathFor(saveFileName));
}

void SaveManage::DeleteSaveFile(const std::string& saveFileName) {
    const std::string path = Storage::PathFor(saveFileName);
    if (Storage::Exists(path)) Storage::Delete(path);
}

void SaveManage::WriteText(const std::string& saveFileName, const std::string& text) {
    // The caller is not told of a failed write; the storage layer keeps the old
    // file in that case.
    Storage::WriteTextAtomic(Storage::PathFor(saveFileName), text);
}

bool SaveManage::ReadJson(const std::string& saveFileName, Json& out) {
    std::string text;
    if (!Storage::ReadText(Storage::PathFor(saveFileName), text)) return false;
    if (TryParseJson(text, out)) return true;
    KeepDamaged(saveFileName);
    return false;
}

void SaveManage::KeepDamaged(const std::string& saveFileName) {
    const std::string path = Storage::PathFor(saveFileName);
    std::string text;
    if (!Storage::ReadText(path, text)) return;
    // An empty file holds nothing worth keeping.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    if (Storage::WriteTextAtomic(path + ".damaged", text))
        Log::Warning(Str(saveFileName, " could not be read; a copy is kept as ", saveFileName, ".damaged"));
}

} // namespace Save
