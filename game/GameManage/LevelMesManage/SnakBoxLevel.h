#pragma once
// The snack boxes: the cat must spend three seconds near the snack boxes
// ("snakBox0", "snakBox1"). The stopwatch is never reset: it adds up the time
// near any box (twice as fast near two at once). A towel on a chair ("cloth")
// drops when the cat brushes past.
//
//   auto* level = scene->AddComponent<SnakBoxLevel>();
//   level->cat = cat;  level->snakBox = {box0, box1};  level->range = 0.45f;
//   level->cloth = towel->transform();  level->animator = towel->GetComponent<Animator>();
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <vector>

class Animator;

class SnakBoxLevel : public Level::LevelRequirements {
public:
    std::vector<Ref<GameObject>> snakBox; // the snack boxes (scene-set)
    float range = 0.0f;                   // metres; closer than this counts as at a box (scene-set)
    Ref<Transform> cloth;                 // scene-set
    Ref<Animator> animator;               // the towel's, bool "is_fall" (scene-set)

    static constexpr float kSeconds = 3.0f;
    static constexpr float kClothReach = 0.3f;

    void Start() override;
    void Update() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    bool hadSnack() const { return _isInteraction; }

private:
    void NearCloth();
    void GetDistence();

    bool _isInteraction = false;
};
