#pragma once
// The walkway with doors: like NewOne, and every board on the wall opens and
// closes its own door while the laser dot rests on it, once a second.
//
//   auto* level = Place("NewTwoCat").Add<NewTwoCat>();
//   level->cat = cat;  level->redDot = dot;
//   level->panelBoard = {board0, board1};  level->door = {door0Animator, door1Animator};
#include "engine/core/Ref.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <vector>

class Animator;

class NewTwoCat : public Level::LevelRequirements {
public:
    Ref<GameObject> redDot;                  // the laser dot (scene-set)
    std::vector<Ref<GameObject>> panelBoard; // the boards (scene-set)
    std::vector<Ref<Animator>> door; // door[i] belongs to panelBoard[i]; bool "is_opendoor" (scene-set)

    // The dot closer than this to a board's centre counts as resting on it.
    static constexpr float kBoardReach = 0.3f;
    static constexpr float kToggleSeconds = 1.0f;

    void Start() override;
    void Update() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    bool isDoorOpen(size_t board) const { return board < _openDoor.size() && _openDoor[board]; }

private:
    void ShootBoard();

    std::vector<bool> _openDoor;
};
