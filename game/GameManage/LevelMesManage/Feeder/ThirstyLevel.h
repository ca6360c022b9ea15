#pragma once
// The thirsty cat's kitchen: keep the cat at the feeder, interested in it, for
// five seconds and food comes out; five seconds more and it eats, which ends
// the level with two stars. A doll with a hidden camera inside, found by the
// cat, rewrites the third goal line, marks it and raises the grade to three.
// While the second camera is the active one, a full-screen picture of a
// disturbed signal covers the view.
//
//   auto* level = Place("ThirstyLevel").Add<ThirstyLevel>();
//   level->cat = cat;  level->feeder = feeder;  level->food = food;
//   level->dolls = {doll0, doll1};  level->monitoringDoll = doll1;
//   level->interferenceUI = picture;  level->interferenceUIBefore = LevelArt::CameraFound();
//   level->cameraManage = laser;
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <vector>

namespace Cat {
class CatAttention;
class CatController;
} // namespace Cat
namespace player {
class CameraManage;
}

class ThirstyLevel : public Level::LevelRequirements {
public:
    Ref<GameObject> feeder;
    Ref<GameObject> food; // inactive until the feeder gives food
    std::vector<Ref<GameObject>> dolls;
    Ref<GameObject> monitoringDoll;
    Ref<GameObject> interferenceUI; // a full-screen image
    SpritePtr interferenceUIBefore; // its picture once the hidden camera is found
    Ref<player::CameraManage> cameraManage;

    static constexpr float kFeederReach = 0.5f;
    static constexpr float kFeederSeconds = 5.0f;
    static constexpr float kDollReach = 1.0f;
    static constexpr float kFoodInterest = 15.0f;
    static constexpr int kPlayThenWait = 2;
    static constexpr int kWaitingPose = 10;
    static inline const char* kRevealedGoal = "隐藏摄像头在哪里……？";

    void Start() override;
    void Update() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    bool foundHiddenCamera() const { return _isPlayDoll; }

private:
    void SwitchCam();
    void PlayDoll();
    void ClapFeeder();
    void ClapMonitoringDoll();
    void ChangeGoalText();
    void AskToPlay(int request);

    bool _isEating = false;
    bool _canEating = false;
    Ref<Cat::CatAttention> _catAttention;
    Ref<Cat::CatController> _catController;
    bool _isPlayDoll = false;
};
