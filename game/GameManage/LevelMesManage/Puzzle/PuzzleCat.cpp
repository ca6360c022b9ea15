/*
 * Feeds the cat's pickups and the finish into the level's counters, then lets Achieve mark the
 * matching line. Count tells OnTriggerEnter whether the contact was dealt with; if not, fish and
 * finish objects are merely hidden.
 */
#include "game/GameManage/LevelMesManage/Puzzle/PuzzleCat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

namespace {
// The same index that Achieve marks for the finish, so the record needs at least three goals for
// the finish to count.
constexpr int kFinishLine = 2;

bool HasLine(const Level::LevelRequirements& level, int index) {
    return index >= 0 && static_cast<size_t>(index) < level.goalLines().size() &&
           level.goalLines()[static_cast<size_t>(index)];
}
} // namespace

void PuzzleCat::OnTriggerEnter(Collider* other) {
    GameObject* thing = other ? other->gameObject() : nullptr;
    if (!thing) return;
    if (Count(thing)) return;
    // Nothing could be counted: what the cat eats or reaches still disappears.
    if (thing->name.find("Finish") != std::string::npos || thing->name.find("fish") != std::string::npos)
        thing->SetActive(false);
}

bool PuzzleCat::Count(GameObject* thing) {
    Level::LevelRequirements* level = levelRequirements.get();
    const Level::LevelPtr record = level ? level->record() : nullptr;
    if (!record) return false;
    // Reported as handled, so a fish touched after the end stays visible.
    if (record->isCompleted) return true;
    if (thing->CompareTag("Star") && thing->name != "Finish") {
        ++level->goalNum;
        if (!HasLine(*level, level->goalNum - 1)) {
            Log::Warning(Str("PuzzleCat: no goal line for pickup ", level->goalNum, "."));
            return false;
        }
        level->Achieve();
        thing->SetActive(false);
    }
    if (thing->name == "Finish") {
        if (!HasLine(*level, kFinishLine)) {
            Log::Warning("PuzzleCat: no goal line for the finish.");
            return false;
        }
        // Set before Achieve, which would otherwise take the call for another pickup.
        level->isGet = true;
        level->Achieve();
        thing->SetActive(false);
    }
    return true;
}
