#pragma once
// The car course: the cat must pass the middle mark and then the start line,
// twice over, before the deadline. A camera follows behind the cat; swiping
// across the right half of the screen turns it round the cat. After the first
// lap a ball the cat bumps into makes more balls appear round `ball` (five at
// most). The finished course gives three stars, an expired deadline one.
//
//   auto* level = Place("CatCarProLevel").Add<CatCarProLevel>();
//   level->cat = cat;  level->cam = followCamera;  level->offset = {0, 1.2f, -1.8f};
//   level->countdownText = label;  level->ball = ballNest;  level->ballTemplates = ballPrefab;
//   cat->AddComponent<CatTrigger>()->catCar = level;
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <cstdint>

class Text;
namespace Cat {
class CatController;
}

class CatCarProLevel : public Level::LevelRequirements {
public:
    Ref<Text> countdownText;       // scene-set
    Vector3 offset;                // the camera's place behind the cat before it is turned, metres
    float smoothSpeed = 0.125f;    // share of the remaining way the camera moves each frame
    float touchSensitivity = 0.1f; // degrees of turn per pixel swiped
    Ref<GameObject> cam;           // the follow camera (scene-set)
    float spawnRadius = 1.0f;
    int32_t triggerCount = 0; // course marks passed in order, 0..4
    int32_t ballCount = 0;    // balls made so far
    Ref<GameObject> ball;     // centre of the new balls and their parent (scene-set)
    Prefab ballTemplates;     // one ball (scene-set)
    bool isFirstStart = false, isLastStart = false, isFirstMiddle = false, isLastMiddle = false;
    float yaw = 0.0f; // the follow camera's turn round the cat, degrees

    static constexpr int kMarksOfACourse = 4;
    static constexpr int kMostBalls = 5;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    // A course mark the cat passed: counts only in the order Middle, Start, Middle, Start.
    void PassMark(const std::string& mark);
    // More balls round `ball`, until five have been made.
    void CreatSpheres();

    bool countingDown() const { return _countdown.valid() && !_countdown.finished(); }

private:
    void FollowCat();

    Ref<Cat::CatController> _catController;
    RoutineHandle _countdown;
};
