#pragma once
// The plain walkway level: the cat collects up to two fish on its way to the
// finish and must not fall. The script itself detects nothing: the cat's
// PuzzleCat counts the pickups and the finish, each fall zone's Fail counts a
// fall, both through Achieve. The grade is the number of fish plus one for the
// finish; a fall ends the level at once with grade 0.
//
//   auto* level = Place("NewOne").Add<NewOne>();
//   level->cat = cat;
//   cat->AddComponent<PuzzleCat>()->levelRequirements = level;
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

class NewOne : public Level::LevelRequirements {
public:
    void Start() override;
    void Update() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;
};
