#pragma once
// The private data folder and whole-file reads and writes inside it. Writes go
// to a temporary file of a name no other write uses, which is flushed and renamed
// over the target, and then the folder is flushed: a crash, a full disk or a power
// cut leaves either the old file or the new one, never a torn one.
#include <functional>
#include <string>
#include <vector>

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
bool Rename(const std::string& from, const std::string& to);
bool Delete(const std::string& path);

// The names of the regular files in the data folder, sorted.
std::vector<std::string> FileNames();
// True for the temporary file of a write of `target` ("userMes.os").
bool IsTemporaryOf(const std::string& fileName, const std::string& target);
// Removes the temporary files of writes whose process is gone (killed mid-write);
// those of a process still running are its own. Returns how many went.
int RemoveStaleTemporaries();
// Makes the data folder when missing and tries a file in it: false, with a
// one-line reason, when saves cannot be written there (a file in its place, a
// folder under a file, no permission).
bool CheckWritable(std::string& why);

// Called after the temporary file is complete and before the rename; tests use
// it to stop a process at the worst moment. Empty by default.
void SetBeforeRenameHook(std::function<void()> hook);
// Called after every successful write, rename or delete (the browser flushes its
// folder to disk).
void SetAfterWriteHook(std::function<void()> hook);
} // namespace Storage
