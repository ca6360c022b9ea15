#pragma once
// The balcony: open the balcony door, bring the cat home ("home", its bed) and
// close the door, in any order, each counted once. The door is worked by two
// buttons on the wall (DoorController); no button works in the first five
// seconds of the level.
//
//   auto* level = scene->AddComponent<BalconyLevel>();
//   level->cat = cat;  level->door = door->GetComponent<Animator>();  level->home = bed;
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

class Animator;

class BalconyLevel : public Level::LevelRequirements {
public:
    Ref<Animator> door;   // the balcony door, bool "isOpen" (scene-set)
    Ref<GameObject> home; // the cat's bed (scene-set)

    static constexpr float kHomeReach = 0.6f;

    void Start() override;
    void Update() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    // Called by the door buttons.
    void OpenDoor();
    void ClosenBoard();

    // Seconds since the level started, in scaled time.
    float elapsed() const { return _timer; }
    bool isOpen() const { return _isOpen; }
    bool catHome() const { return _isBack; }

private:
    void CatBack();
    void SetDoor(bool open);

    bool _isOpen = false;
    bool _isOpenOnce = false;
    bool _isCloseOnce = false;
    bool _isBack = false;
    float _timer = 0.0f;
};
