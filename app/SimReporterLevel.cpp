// What the simulator says about the level run: the level, whether it was
// completed, its grade and the goals and bans of the last attempt, also after
// the player has left for the level list (which ends the level run). The
// "goals" trace prints every goal reached and ban triggered as it happens.
#include "app/SimCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <cmath>
#include <memory>
#include <set>
#include <sstream>

namespace {
struct LevelLog {
    bool seen = false;
    std::string name;
    bool completed = false;
    int grade = -1;
    int goals = 0;
    int bans = 0;
    std::string comment;                  // the comment the results panel shows
    Ref<Level::LevelRequirements> script; // the attempt being watched
    std::vector<std::string> lines;       // trace lines not yet printed
};

int DistinctCount(const std::vector<std::string>& lines) {
    return static_cast<int>(std::set<std::string>(lines.begin(), lines.end()).size());
}

double Millis(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}
} // namespace

void RegisterLevelReporter() {
    auto log = std::make_shared<LevelLog>();
    SimReporter reporter;
    reporter.reset = [log] {
        *log = LevelLog{};
        Level::LevelRequirements::onMarked = [log](const Level::LevelRequirements&, bool isGoal, int index,
                                                   const std::string& text) {
            std::ostringstream line;
            line << "[goal] t=" << Millis(Time::time) << " " << (isGoal ? "goal " : "ban ") << index << " "
                 << text;
            log->lines.push_back(line.str());
        };
    };
    reporter.afterFrame = [log](std::ostream& out, const std::set<std::string>& channels) {
        if (EventCondition::CurrentLevelManage* run = EventCondition::CurrentLevelManage::instance.get())
            if (run->levelInfo) {
                log->seen = true;
                log->name = run->levelInfo->levelName;
                log->grade = run->levelInfo->gread;
                Level::LevelRequirements* script = Level::LevelRequirements::Current();
                if (script && script != log->script.get()) {
                    // A fresh level script: the scene was (re)loaded, a new attempt begins.
                    log->script = script;
                    log->completed = false;
                }
                if (script) {
                    // Counted from the lines marked: a script may clear its
                    // counters once it has ended the level.
                    log->goals = DistinctCount(script->finished());
                    log->bans = DistinctCount(script->triggeredBans());
                    log->comment = script->comment;
                }
                if (run->levelInfo->isCompleted && !log->completed) {
                    log->completed = true;
                    std::ostringstream line;
                    line << "[goal] t=" << Millis(Time::time) << " completed " << log->name << " grade "
                         << log->grade;
                    log->lines.push_back(line.str());
                }
            }
        if (channels.count("goals"))
            for (const std::string& line : log->lines)
                out << line << "\n";
        log->lines.clear();
    };
    reporter.summarise = [log](Json& summary) {
        if (!log->seen) return;
        Json level;
        level["name"] = log->name;
        level["completed"] = log->completed;
        level["grade"] = log->grade;
        level["goals_reached"] = log->goals;
        level["bans_triggered"] = log->bans;
        level["comment"] = log->comment;
        summary["level"] = level;
    };
    SimReporters::Register(std::move(reporter));
}
