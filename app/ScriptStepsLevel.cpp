// Conditions of the level run for "until" steps: the level completed, a number
// of its goals reached, or one goal line shown reached ("marked:2", the third line
// from the top: a goal a level marks without counting it, such as a secret found).
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <cstdlib>

namespace {
// A whole number from 0 to 1000, or -1 for anything else.
long ReadCount(const std::string& argument) {
    char* end = nullptr;
    const long count = argument.empty() ? -1 : std::strtol(argument.c_str(), &end, 10);
    return count < 0 || count > 1000 || (end && *end != '\0') ? -1 : count;
}
} // namespace

void RegisterLevelSteps() {
    ScriptSteps::RegisterUntil(
        "completed", [](const std::string& argument, std::string& error) -> std::function<bool()> {
            if (!argument.empty()) {
                error = "\"completed\" takes no argument";
                return nullptr;
            }
            return [] {
                EventCondition::CurrentLevelManage* run = EventCondition::CurrentLevelManage::instance.get();
                return run && run->levelInfo && run->levelInfo->isCompleted;
            };
        });

    ScriptSteps::RegisterUntil("goal",
                               [](const std::string& argument, std::string& error) -> std::function<bool()> {
                                   const long count = ReadCount(argument);
                                   if (count < 0) {
                                       error = "\"goal:\" needs a number of goals, such as \"goal:2\"";
                                       return nullptr;
                                   }
                                   return [count] {
                                       Level::LevelRequirements* level = Level::LevelRequirements::Current();
                                       return level && level->goalNum >= count;
                                   };
                               });

    ScriptSteps::RegisterUntil(
        "marked", [](const std::string& argument, std::string& error) -> std::function<bool()> {
            const long line = ReadCount(argument);
            if (line < 0) {
                error = "\"marked:\" needs the goal line's place from 0, such as \"marked:2\"";
                return nullptr;
            }
            return [line] {
                Level::LevelRequirements* level = Level::LevelRequirements::Current();
                if (!level || static_cast<size_t>(line) >= level->goalLines().size()) return false;
                const Text* text = level->goalLines()[static_cast<size_t>(line)].get();
                return text && text->color == Level::LevelRequirements::kReachedColor;
            };
        });
}
