#include "game/SaveManage/SaveManage.h"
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
    return TryParseJson(text, out);
}

} // namespace Save
