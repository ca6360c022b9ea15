#pragma once
// The private data folder and whole-file reads and writes inside it. Writes go
// to a temporary file that is flushed and renamed over the target, so a crash or
// a full disk leaves either the old file or the new one, never a torn one.
#include <functional>
#include <string>

namespace Storage {
// The folder chosen by --data-dir or DOTCAT_DATA_DIR, else $XDG_DATA_HOME/dotcat,
// else ~/.local/share/dotcat. Created on first write.
const std::string& DataDir();
void SetDataDir(const std::string& dir);
// Path of a file in the data folder. Only plain file names are accepted: a name
// with a separator or "..", or an empty one, gives an empty path.
std::string PathFor(const std::string& fileName);

bool Exists(const std::string& path);
bool ReadText(const std::string& path, std::string& out);
bool WriteTextAtomic(const std::string& path, const std::string& text);
bool Delete(const std::string& path);

// Called after the temporary file is complete and before the rename; tests use
// it to stop a process at the worst moment. Empty by default.
void SetBeforeRenameHook(std::function<void()> hook);
// Called after every successful write (the browser flushes its folder to disk).
void SetAfterWriteHook(std::function<void()> hook);
} // namespace Storage
