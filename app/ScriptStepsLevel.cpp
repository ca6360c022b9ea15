// Conditions of the level run for "until" steps: the level completed, or a
// number of its goals reached.
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <cstdlib>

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

    ScriptSteps::RegisterUntil(
        "goal", [](const std::string& argument, std::string& error) -> std::function<bool()> {
            char* end = nullptr;
            const long count = argument.empty() ? -1 : std::strtol(argument.c_str(), &end, 10);
            if (count < 0 || count > 1000 || (end && *end != '\0')) {
                error = "\"goal:\" needs a number of goals, such as \"goal:2\"";
                return nullptr;
            }
            return [count] {
                Level::LevelRequirements* level = Level::LevelRequirements::Current();
                return level && level->goalNum >= count;
            };
        });
}
