#pragma once
// What the scripted level plays share: a private data folder per test, a
// catalogue written as a returning player left it, and a script from
// tests/scripts played through the sim command from the start screen, with the
// summary's last line read back.
//
//   ScriptedPlay::Folder folder("walkway");
//   ScriptedPlay::WritePlayedCatalogue(folder.dir, 7); // the seven levels before it passed
//   std::string out;
//   Json summary = ScriptedPlay::Run(folder.dir, "newone_fall.json", 30, 7, out);
#include "app/SimCommand.h"
#include "content/shell/LevelCatalogue.h"
#include "engine/io/Json.h"
#include "engine/io/Storage.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/SaveManage/SaveManage.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace ScriptedPlay {

// A fresh folder under /tmp, removed with the object.
struct Folder {
    explicit Folder(const std::string& tag) {
        std::string pattern = "/tmp/dotcat-" + tag + "-XXXXXX";
        dir = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // Empties it for the next play.
    void Clear() const {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    std::string dir;
};

// The catalogue as `edit` leaves it, saved as the player's LevelSave.os.
inline void WriteCatalogue(const std::string& dir, const std::function<void(Level::LevelList&)>& edit) {
    Storage::SetDataDir(dir);
    Level::LevelList played;
    played.levels = LevelCatalogue();
    if (edit) edit(played);
    Save::SaveManage::SaveByJson("LevelSave.os", played);
}

// A returning player who has played the first `levels` levels with three stars,
// so they are open and, where they were for sale, bought; `then` may change more.
inline void WritePlayedCatalogue(const std::string& dir, size_t levels,
                                 const std::function<void(Level::LevelList&)>& then = {}) {
    WriteCatalogue(dir, [levels, &then](Level::LevelList& played) {
        for (size_t i = 0; i < levels && i < played.levels.size(); ++i) {
            played.levels[i]->gread = 3;
            played.levels[i]->isPurchased = false;
            played.levels[i]->isLocked = false;
        }
        if (then) then(played);
    });
}

// Plays tests/scripts/`script` from the start screen; `out` gets everything the
// command printed, with the `trace` channels. The summary, or null when there was
// none; a failing play is a test failure.
inline Json Run(const std::string& dir, const std::string& script, int fps, int seed, std::string& out,
                const std::string& trace = "goals") {
    std::ostringstream o, e;
    const int code = RunSimCommand(
        {"--scene", "Start", "--script", std::string(DOTCAT_SOURCE_DIR) + "/tests/scripts/" + script,
         "--data-dir", dir, "--fps", std::to_string(fps), "--seed", std::to_string(seed), "--trace", trace},
        o, e);
    out = o.str() + e.str();
    EXPECT_EQ(code, 0) << out;
    std::istringstream lines(o.str());
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    return last.empty() ? Json() : Json::parse(last);
}

} // namespace ScriptedPlay
