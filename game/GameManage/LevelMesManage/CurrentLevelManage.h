#pragma once
// The level run: the record of the level being played, carried across the load
// of the level's scene. In every scene it makes sure the level display exists,
// and once the level script has marked the record completed it pauses the game
// and shows the results panel ("Prefabs/Vectory").
//
//   GameObject* run = GameObject::Create("NeedCat");
//   DontDestroyOnLoad(run);
//   run->AddComponent<EventCondition::CurrentLevelManage>()->levelInfo = catalogue.front();
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/GameManage/LevelManage/Level.h"

class GameManage;
class GameObject;

namespace EventCondition {

class CurrentLevelManage : public Behaviour {
public:
    Level::LevelPtr levelInfo;
    // The most recently created level run; level scripts bind to it.
    static inline Ref<CurrentLevelManage> instance;
    bool vect = false; // the results panel is showing for this completion

    static constexpr const char* kDisplayTemplate = "Prefabs/ControlLayout";
    static constexpr const char* kResultsTemplate = "Prefabs/Vectory";

    void Awake() override;
    void Start() override;
    void Update() override;

    void GameVectory();
    void ShowVectoryInfo() {}
    Level::LevelPtr RefashLevelInfo() const { return levelInfo; }

private:
    void FindScene();
    void InitLayout();

    Ref<GameObject> _canvas; // the scene's "UICanvas"; null again after every load
    Ref<GameManage> _manage;
};

} // namespace EventCondition
