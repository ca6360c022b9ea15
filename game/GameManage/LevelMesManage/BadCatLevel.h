#pragma once
// The bad cat: bring the cat to relieve itself at the litter box ("target") and
// keep it from doing so on the water bed ("banOne") or at the water bowls
// ("banTwo"). Five seconds within `range` of a spot do it, with the play
// request 1 renewed every frame meanwhile; a glance at the laser ("Ray")
// restarts the shared stopwatch. The first of the goal and the two bans ends
// the level: 3 stars for the goal, none for a ban. A hanging towel ("cloth")
// drops when the cat brushes past, and the tutorial's gauge shows the stopwatch.
//
//   auto* level = scene->AddComponent<BadCatLevel>();
//   level->cat = cat;  level->target = litterBox;  level->banOne = waterBed;
//   level->banTwo = {bowl0, bowl1};  level->range = 0.4f;
//   level->cloth = towel;  level->animator = towel->GetComponent<Animator>();
//   level->canvas = hud;  level->uiTemplate = Prefabs::Load("Prefabs/AttentionGauge");
#include "engine/core/Prefab.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include <vector>

class Animator;
class Canvas;
class Image;
class RectTransform;
namespace Cat {
class CatAttention;
class CatController;
} // namespace Cat

class BadCatLevel : public Level::LevelRequirements {
public:
    Ref<Transform> target;              // the litter box (scene-set)
    std::vector<Ref<Transform>> banTwo; // the water bowls (scene-set)
    Ref<Transform> cloth;               // the hanging towel (scene-set)
    Ref<Animator> animator;             // the towel's, bool "is_fall" (scene-set)
    Ref<Transform> banOne;              // the water bed (scene-set)
    float range = 0.0f;                 // metres, for the goal and both bans (scene-set)
    Ref<RectTransform> catAttentions;   // the gauge's rectangle, made at creation
    Ref<Canvas> canvas;                 // the gauge's canvas (scene-set)
    float verticalOffset = 50.0f;
    Prefab uiTemplate; // the gauge (scene-set)

    static constexpr float kSeconds = 5.0f;    // the time the cat needs at a spot
    static constexpr float kClothReach = 0.3f; // closer than this, the cat brushes the towel
    static constexpr int kPlayRequest = 1;     // the play animation the cat settles into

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

    bool onWaterBed() const { return _isWaterBed; }
    bool inWater() const { return _isWater; }
    bool inLitterBox() const { return _isWaterBox; }
    Image* gauge() const { return _img.get(); }

private:
    void NearCloth();
    void TriggerGoal();
    void LookAtDot();
    void PositionUIAboveHead();
    Transform* Interest() const;
    float DistanceTo(const Transform* thing) const;
    void RequestPlay();

    Ref<Cat::CatAttention> _catAttention;
    Ref<Cat::CatController> _catController;
    bool _isWaterBed = false;
    bool _isWater = false;
    bool _isWaterBox = false;
    Ref<Image> _img;
};
