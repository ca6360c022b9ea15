#pragma once
// The performance: out of the box the cat starts in, up onto the table, then
// past the middle mark and out over the far boundary, all against the clock.
// The grade and the comment come from the play time alone, also when the
// deadline ends the level: 90 s or less three stars, up to 100 s two, up to
// 120 s one, slower none. The moves are reported by the cat's CatPerformance.
//
//   auto* level = Place("PerformanceLevel").Add<PerformanceLevel>();
//   level->cat = cat;  level->countdownText = label;
//   level->boxColliders = {box, table, farBoundary, spare, middleMark};
//   cat->AddComponent<CatPerformance>()->performance = level;
#include "engine/core/Ref.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <vector>

class BoxCollider;
class Text;
namespace Cat {
class CatController;
}

class PerformanceLevel : public Level::LevelRequirements {
public:
    Ref<Text> countdownText; // scene-set
    // The trigger volumes: 0 the box the cat starts in, 1 the table, 2 the far
    // boundary, 4 the middle mark (3 is not used).
    std::vector<Ref<BoxCollider>> boxColliders;
    bool isJumpBox = false, isOnTable = false, isMidlle = false, isOut = false;

    static constexpr int kBox = 0, kTable = 1, kFarBoundary = 2, kMiddleMark = 4;
    static constexpr int kMoves = 3;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    // The grade of a play time in seconds; the comment is passText of the same index.
    static int GradeForTime(float seconds);

    // The name of trigger volume i; empty when there is none.
    std::string VolumeName(int i) const;

    bool countingDown() const { return _countdown.valid() && !_countdown.finished(); }

private:
    void StartTime();

    Ref<Cat::CatController> _catController;
    RoutineHandle _countdown;
};
