/*
 * Turns the cat's trigger contacts into the three counted moves of the performance level. The
 * enter and exit callbacks reduce several cat colliders to one arrival and one departure per
 * volume, and Entered and Left compare the volume's name with the level's list, then mark the goal
 * and raise goalNum.
 */
#include "game/GameManage/LevelMesManage/Performance/CatPerformance.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameManage/LevelMesManage/Performance/PerformanceLevel.h"

namespace {
// An absent volume yields an empty name, which must not match an object that has no name either.
bool Is(const PerformanceLevel& level, const GameObject* thing, int volume) {
    const std::string name = level.VolumeName(volume);
    return !name.empty() && thing->name == name;
}
} // namespace

void CatPerformance::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // A new key starts at 0, so three colliders coming in count 1, 2, 3 and only the first reports
    // an arrival.
    if (_inside[other]++ == 0) Entered(other->gameObject());
}

void CatPerformance::OnTriggerExit(Collider* other) {
    if (!other) return;
    auto found = _inside.find(other);
    if (found == _inside.end()) return;
    if (--found->second > 0) return;
    _inside.erase(found);
    Left(other->gameObject());
}

void CatPerformance::Entered(GameObject* thing) {
    PerformanceLevel* level = performance.get();
    if (!level || !thing) return;
    if (Is(*level, thing, PerformanceLevel::kTable) && !level->isOnTable) {
        level->GoalAchieved(PerformanceLevel::kTable);
        level->isOnTable = true;
        ++level->goalNum;
    }
}

void CatPerformance::Left(GameObject* thing) {
    PerformanceLevel* level = performance.get();
    if (!level || !thing) return;
    if (Is(*level, thing, PerformanceLevel::kBox) && !level->isJumpBox) {
        level->GoalAchieved(PerformanceLevel::kBox);
        level->isJumpBox = true;
        ++level->goalNum;
    } else if (Is(*level, thing, PerformanceLevel::kMiddleMark)) {
        // No goal by itself, but it unlocks the far boundary; leaving that one earlier counts
        // nothing and can be repeated.
        level->isMidlle = true;
    } else if (Is(*level, thing, PerformanceLevel::kFarBoundary) && !level->isOut && level->isMidlle) {
        level->GoalAchieved(PerformanceLevel::kFarBoundary);
        level->isOut = true;
        ++level->goalNum;
    }
}
