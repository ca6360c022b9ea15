#pragma once
// A file in a temporary folder of this test process alone, removed with it when
// the process ends: suites of several checkouts run side by side on one machine,
// and a fixed name in the shared temporary folder let one suite read or remove
// another's file mid-test.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class TestTempFolder {
public:
    static const std::filesystem::path& Path() {
        static const TestTempFolder folder;
        return folder._path;
    }
    ~TestTempFolder() {
        // A forked child that ends normally leaves the folder to its parent.
        if (::getpid() != _owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    TestTempFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("dotcat-test-" + std::to_string(static_cast<long>(::getpid())))) {
        std::filesystem::create_directories(_path);
    }
    pid_t _owner = ::getpid();
    std::filesystem::path _path;
};

inline std::string TestTempPath(const std::string& name) {
    return (TestTempFolder::Path() / name).string();
}
