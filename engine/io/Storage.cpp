/*
 * Finds the data folder and reads, replaces, renames and deletes files through POSIX calls. A
 * write goes through a temporary file whose name carries the process id, and the cleanup reads
 * that id back to tell leftovers from writes still under way. The folder setting and the two hooks
 * are function-local statics shared by all calls. Failures come back as false or an empty result,
 * not as exceptions.
 */
#include "engine/io/Storage.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string& DirSetting() {
    static std::string dir;
    return dir;
}
std::function<void()>& BeforeRename() {
    static std::function<void()> hook;
    return hook;
}
std::function<void()>& AfterWrite() {
    static std::function<void()> hook;
    return hook;
}

// An environment variable that is set but empty counts as unset. With no HOME either, the folder
// is relative to the working directory.
std::string DefaultDir() {
    if (const char* env = std::getenv("DOTCAT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dotcat";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/dotcat";
    return "dotcat-data";
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes a folder's entries (a rename into it, a folder made in it) to the disk;
// without it a power cut can bring back the old entry after the new file is safe.
bool SyncFolder(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    close(fd);
    return ok;
}

// Creates each missing level from the top: "/a/b" tries "/a", then "/a/b". On failure errno holds
// the cause, which callers put in their messages.
bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0700) == 0) {
            // The new folder's entry lives in its parent, so the parent is what must be flushed.
            SyncFolder(ParentOf(partial));
        } else if (errno != EEXIST) {
            return false;
        }
    }
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return false;
    // mkdir reports EEXIST for a plain file too, so the final path is checked to be a folder.
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

// "<name>.tmp-<pid>-<n>": unique per process and write, so two processes on one
// folder never write into each other's temporary file.
constexpr const char* kTempMark = ".tmp-";

// The temporary file stays beside its target because rename cannot move a file across file
// systems.
std::string TempNameFor(const std::string& path) {
    static unsigned counter = 0;
    return Str(path, kTempMark, static_cast<long>(getpid()), "-", ++counter);
}

// The pid in a temporary file name of ours, or -1 when the name is not one.
long TempOwner(const std::string& fileName) {
    // Searches from the end, since the target's own name may contain the mark.
    const size_t mark = fileName.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return -1;
    // "userMes.os.tmp-412-3" leaves "412-3" here, and the owner is 412. The checks below want
    // digits on both sides of exactly one dash.
    const std::string rest = fileName.substr(mark + std::strlen(kTempMark));
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) return -1;
    if (rest.find_first_not_of("0123456789-") != std::string::npos) return -1;
    if (rest.find('-', dash + 1) != std::string::npos) return -1;
    return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

bool ProcessAlive(long pid) {
#if defined(__EMSCRIPTEN__)
    (void)pid;
    return false; // one page, one process: every temporary file at start is a leftover
#else
    if (pid <= 0) return false;
    if (pid == static_cast<long>(getpid())) return false; // an earlier process that had our number
    // Signal 0 delivers nothing and only tests that the process exists. EPERM means it exists but
    // belongs to another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

// write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues with the
// remaining 5904. An interrupted call is simply repeated.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

namespace Storage {
const std::string& DataDir() {
    // The default is worked out once and kept, so later changes to the environment have no effect.
    // Setting an empty folder makes the next call work it out again.
    if (DirSetting().empty()) DirSetting() = DefaultDir();
    return DirSetting();
}

void SetDataDir(const std::string& dir) {
    DirSetting() = dir;
}

std::string PathFor(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos)
        return {};
    return DataDir() + "/" + fileName;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadText(const std::string& path, std::string& out) {
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string text;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    // out is replaced only after the whole file was read, so a failed read leaves the caller's
    // text alone.
    if (ok) out = std::move(text);
    return ok;
}

// The order carries the guarantee: write, flush, close, rename, flush the folder. Failures before
// the rename leave the target untouched. If only the last flush fails, the result is false
// although the target already holds the new text, and the after-write hook is not called.
bool WriteTextAtomic(const std::string& path, const std::string& text) {
    if (path.empty()) return false;
    const std::string folder = ParentOf(path);
    if (!MakeDirs(folder)) {
        Log::Error(Str("Cannot create the folder of ", path, ": ", std::strerror(errno)));
        return false;
    }
    const std::string temp = TempNameFor(path);
    // O_EXCL refuses a name that already exists instead of overwriting it, and 0600 keeps the file
    // private to its user.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        Log::Error(Str("Cannot write ", temp, ": ", std::strerror(errno)));
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the target's name on
    // incomplete contents.
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    // close stands first so that it runs even when the write failed; swapping the operands would
    // leak the descriptor.
    ok = (close(fd) == 0) && ok;
    if (!ok) {
        Log::Error(Str("Writing ", path, " failed: ", std::strerror(errno)));
        unlink(temp.c_str());
        return false;
    }
    if (BeforeRename()) BeforeRename()();
    if (rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error(Str("Cannot replace ", path, ": ", std::strerror(errno)));
        unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder(folder)) {
        // The new file is complete and in place; only its survival of a power cut is in doubt.
        Log::Error(Str("Cannot flush the folder of ", path, ": ", std::strerror(errno)));
        return false;
    }
    if (AfterWrite()) AfterWrite()();
    return true;
}

bool Rename(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty() || rename(from.c_str(), to.c_str()) != 0) return false;
    // Unlike in WriteTextAtomic, a failed flush here does not change the result.
    SyncFolder(ParentOf(to));
    if (AfterWrite()) AfterWrite()();
    return true;
}

bool Delete(const std::string& path) {
    if (path.empty() || unlink(path.c_str()) != 0) return false;
    SyncFolder(ParentOf(path));
    if (AfterWrite()) AfterWrite()();
    return true;
}

std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    DIR* folder = opendir(DataDir().c_str());
    if (!folder) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && Exists(DataDir() + "/" + name)) names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// rfind from position 0 is a starts-with test, and TempOwner then checks the part after the mark.
bool IsTemporaryOf(const std::string& fileName, const std::string& target) {
    return fileName.rfind(target + kTempMark, 0) == 0 && TempOwner(fileName) > 0;
}

// This process's own id counts as gone, so call this before its first write; a temporary file
// still being written would be deleted too. The names are collected before anything is removed,
// and only successful deletes are counted.
int RemoveStaleTemporaries() {
    int removed = 0;
    for (const std::string& name : FileNames()) {
        const long owner = TempOwner(name);
        // "<name>.tmp" is what writes made before the names were unique.
        const bool old = name.size() > 7 && name.compare(name.size() - 7, 7, ".os.tmp") == 0;
        if ((owner > 0 && !ProcessAlive(owner)) || old) removed += Delete(DataDir() + "/" + name) ? 1 : 0;
    }
    return removed;
}

bool CheckWritable(std::string& why) {
    const std::string& dir = DataDir();
    if (!MakeDirs(dir)) {
        why = Str("the data folder ", dir, " cannot be created: ", std::strerror(errno));
        return false;
    }
    // The probe is named like any other temporary file, so one left by a killed process is removed
    // by RemoveStaleTemporaries.
    const std::string probe = TempNameFor(dir + "/.write-check");
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        why = Str("the data folder ", dir, " cannot be written: ", std::strerror(errno));
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

void SetBeforeRenameHook(std::function<void()> hook) {
    BeforeRename() = std::move(hook);
}
void SetAfterWriteHook(std::function<void()> hook) {
    AfterWrite() = std::move(hook);
}
} // namespace Storage
