#pragma once
// Free play: no goals and no results. The level counts as completed on its
// first frame; the board on the wall opens and closes the door while the dot
// rests on it, the feeder gives food to a cat that stays by it, interested,
// for five seconds, and the cat plays a little with whatever it takes an
// interest in.
//
//   auto* level = Place("SP1Level").Add<SP1Level>();
//   level->cat = cat;  level->door = doorAnimator;  level->panelBoard = board;
//   level->redDot = dot;  level->feeder = feeder;  level->food = food;  level->doll = doll;
#include "engine/core/Ref.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

class Animator;
namespace Cat {
class CatAttention;
class CatController;
} // namespace Cat

class SP1Level : public Level::LevelRequirements {
public:
    Ref<Animator> door; // bool "isOpen"
    Ref<GameObject> panelBoard;
    Ref<GameObject> redDot;
    Ref<GameObject> feeder;
    Ref<GameObject> food; // inactive until the feeder gives food
    Ref<GameObject> doll;

    static constexpr float kBoardReach = 0.3f;
    static constexpr float kToggleSeconds = 1.0f;
    static constexpr float kFeederReach = 0.5f;
    static constexpr float kFeederSeconds = 5.0f;
    static constexpr int kPlayThenWait = 2;

    void Start() override;
    void Update() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    bool isDoorOpen() const { return _openDoor; }

private:
    void ShootBoard();
    void CatNear();
    void ClapMonitoringDoll();
    void AskToPlay();

    Ref<Cat::CatAttention> _catAttention;
    Ref<Cat::CatController> _catController;
    bool _openDoor = false;
    // The feeder's own stopwatch: on the shared one, a dot held on the board
    // while the cat sits by the feeder would toggle the door twice a second and
    // restart the feeder's five seconds at every toggle.
    float _feederTimer = 0.0f;
};
