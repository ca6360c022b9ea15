#pragma once
// The first level ("NeedCat"): lead the cat to a spot with the laser, then keep
// it watching the dot for five seconds in all. It also owns the attention gauge,
// a filled image that follows the cat on the screen and fills with the watching
// time.
//
//   auto* level = scene->AddComponent<Level::TutorialLevel>();
//   level->cat = cat;  level->target = cushion->transform();  level->range = 0.35f;
//   level->canvas = hud;  level->uiTemplate = Prefabs::Load("Prefabs/AttentionGauge");
#include "engine/core/Prefab.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

class Canvas;
class Image;
class RectTransform;
namespace Cat {
class CatController;
}

namespace Level {

class TutorialLevel : public LevelRequirements {
public:
    Ref<Transform> target;           // the spot the cat must reach (scene-set)
    float range = 0.0f;              // metres; closer than this counts as arrived (scene-set)
    Ref<RectTransform> catAttention; // the gauge's rectangle, made at creation
    Ref<Canvas> canvas;              // the gauge's canvas (scene-set)
    float verticalOffset = 50.0f;    // canvas units the gauge sits below the cat's screen point
    Prefab uiTemplate;               // the gauge: an object with a filled image (scene-set)
    static constexpr float kWatchSeconds = 5.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    int GoalEvent() override;
    int RestrictedEvent() override;
    void StarRating() override;
    void LevelCompleted() override;
    void LevelComment() override;
    void Refash() override;

    bool inRange() const { return _isInRange; }
    bool lookedLongEnough() const { return _isLookView; }
    Image* gauge() const { return _img.get(); }

private:
    void PositionUIAboveHead();

    Ref<Cat::CatController> _catController;
    bool _isInRange = false;
    bool _isLookView = false;
    Ref<Image> _img;
};

} // namespace Level
