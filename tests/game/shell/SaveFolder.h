/*
 * Gives save tests a throwaway folder on the real file system, with helpers that read and write
 * raw text under the same paths the game uses.
 */
#pragma once
// A fresh engine and an empty private data folder per test, removed afterwards.
#include "engine/io/Storage.h"
#include "tests/support/EngineFixture.h"
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class SaveFolderTest : public EngineTest {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/dotcat-shell-XXXXXX";
        root = mkdtemp(pattern);
        Storage::SetDataDir(root + "/data");
    }
    void TearDown() override {
        // The hook outlives a single test, so it is cleared here before another test can save.
        Storage::SetBeforeRenameHook(nullptr);
        std::filesystem::remove_all(root);
    }
    std::string FileText(const std::string& name) const {
        std::string text;
        Storage::ReadText(Storage::PathFor(name), text);
        return text;
    }
    void WriteFile(const std::string& name, const std::string& text) const {
        Storage::WriteTextAtomic(Storage::PathFor(name), text);
    }
    std::string root;
};
