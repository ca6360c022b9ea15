#include "game/GameManage/LevelMesManage/Performance/CatPerformance.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameManage/LevelMesManage/Performance/PerformanceLevel.h"

namespace {
bool Is(const PerformanceLevel& level, const GameObject* thing, int volume) {
    const std::string name = level.VolumeName(volume);
    return !name.empty() && thing->name == name;
}
} // namespace

void CatPerformance::OnTriggerEnter(Collider* other) {
    PerformanceLevel* level = performance.get();
    GameObject* thing = other ? other->gameObject() : nullptr;
    if (!level || !thing) return;
    if (Is(*level, thing, PerformanceLevel::kTable) && !level->isOnTable) {
        level->GoalAchieved(PerformanceLevel::kTable);
        level->isOnTable = true;
        ++level->goalNum;
    }
}

void CatPerformance::OnTriggerExit(Collider* other) {
    PerformanceLevel* level = performance.get();
    GameObject* thing = other ? other->gameObject() : nullptr;
    if (!level || !thing) return;
    if (Is(*level, thing, PerformanceLevel::kBox) && !level->isJumpBox) {
        level->GoalAchieved(PerformanceLevel::kBox);
        level->isJumpBox = true;
        ++level->goalNum;
    } else if (Is(*level, thing, PerformanceLevel::kMiddleMark)) {
        level->isMidlle = true;
    } else if (Is(*level, thing, PerformanceLevel::kFarBoundary) && !level->isOut && level->isMidlle) {
        level->GoalAchieved(PerformanceLevel::kFarBoundary);
        level->isOut = true;
        ++level->goalNum;
    }
}
