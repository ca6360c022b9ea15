#include "engine/io/Storage.h"
#include "engine/core/Log.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

std::string DefaultDir() {
    if (const char* env = std::getenv("DOTCAT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dotcat";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/dotcat";
    return "dotcat-data";
}

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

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
    if (ok) out = std::move(text);
    return ok;
}

bool WriteTextAtomic(const std::string& path, const std::string& text) {
    if (path.empty()) return false;
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeDirs(path.substr(0, slash))) {
        Log::Error(Str("Cannot create the folder of ", path, ": ", std::strerror(errno)));
        return false;
    }
    std::string temp = path + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        Log::Error(Str("Cannot write ", temp, ": ", std::strerror(errno)));
        return false;
    }
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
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
    if (AfterWrite()) AfterWrite()();
    return true;
}

bool Delete(const std::string& path) {
    return !path.empty() && unlink(path.c_str()) == 0;
}

void SetBeforeRenameHook(std::function<void()> hook) {
    BeforeRename() = std::move(hook);
}
void SetAfterWriteHook(std::function<void()> hook) {
    AfterWrite() = std::move(hook);
}
} // namespace Storage
