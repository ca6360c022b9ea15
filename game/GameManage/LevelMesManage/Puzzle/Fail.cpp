#include "game/GameManage/LevelMesManage/Puzzle/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

void Fail::OnTriggerEnter(Collider* other) {
    GameObject* entering = other ? other->gameObject() : nullptr;
    GameObject* watched = cat.get();
    if (!entering || !watched || entering->name != watched->name || isDrop) return;
    Level::LevelRequirements* level = levelRequirements.get();
    if (!level) return;
    // A cat that jumps down after reaching the finish has not lost the level.
    const Level::LevelPtr record = level->record();
    if (record && record->isCompleted) return;
    ++level->banNum;
    level->Achieve();
    isDrop = true;
}
