#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameManage/GameManage.h"
#include "game/GameManage/LevelManage/LevelManage.h"

namespace EventCondition {

void CurrentLevelManage::Awake() {
    vect = false;
    instance = this;
}

void CurrentLevelManage::Start() {
    if (levelInfo) Level::LevelManage::lastName = levelInfo->levelName;
}

void CurrentLevelManage::Update() {
    if (!_canvas) {
        FindScene();
        InitLayout();
    }
    // No results for a scene on its way out: they would be the old scene's.
    if (!vect && levelInfo && levelInfo->isCompleted && !SceneManager::LoadPending()) GameVectory();
}

void CurrentLevelManage::FindScene() {
    _manage = FindObjectOfType<GameManage>();
    _canvas = GameObject::Find("UICanvas");
}

void CurrentLevelManage::InitLayout() {
    const std::string& scene = SceneManager::GetActiveScene().name;
    if (scene == "SelectGame" || scene == "Start" || scene == "SP2" || scene == "buildTemplate") return;
    // Without a canvas the lookup repeats next frame; a display made now would
    // float outside any canvas and be made again every frame.
    if (!_canvas) return;
    GameObject* display = Prefabs::Instantiate(kDisplayTemplate, _canvas->transform());
    if (display) display->transform()->SetAsFirstSibling();
}

void CurrentLevelManage::GameVectory() {
    if (!levelInfo || !levelInfo->isCompleted) return;
    if (!_manage) FindScene();
    const std::string& scene = SceneManager::GetActiveScene().name;
    if (scene == "SelectGame" || scene == "SP1") return;
    if (!_canvas) return;
    vect = true;
    GameObject* results = Prefabs::Instantiate(kResultsTemplate, _canvas->transform());
    if (results) results->name = "Vectory";
    Time::timeScale = 0.0f;
}

} // namespace EventCondition
