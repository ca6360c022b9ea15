#include "game/GameManage/GameManage.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/SaveManage/SaveManage.h"
#include "game/UIAnimation/PanelTween.h"
#include "game/UIAnimation/StartAnimation.h"

void GameManage::Start() {
    // The surviving holder is the one to hand records from; a copy built with this
    // scene is on its way out.
    _levelInfo =
        Level::LevelInfo::instance ? Level::LevelInfo::instance.get() : FindObjectOfType<Level::LevelInfo>();
}

bool GameManage::CanSwitchTo(const std::string& sceneName) {
    if (_switching) return false;
    if (!SceneManager::IsRegistered(sceneName)) {
        Log::Error(Str("Scene '", sceneName, "' does not exist yet; staying on '",
                       SceneManager::GetActiveScene().name, "'."));
        return false;
    }
    return true;
}

void GameManage::FirstStart() {
    if (Save::SaveManage::FileExsit(FILE_NAME)) {
        SwitchScene("SelectGame");
        return;
    }
    // A second tap during the exit animation must not start a second level run.
    if (!CanSwitchTo("NeedCat")) return;
    if (firstGame) DontDestroyOnLoad(firstGame);
    GameObject* run = GameObject::Create("NeedCat");
    auto* current = run->AddComponent<EventCondition::CurrentLevelManage>();
    Level::LevelInfo* info = _levelInfo ? _levelInfo.get() : Level::LevelInfo::instance.get();
    // The run carries its own copy of the record across the load, as a run
    // started from the level list does: a restart that clears the run's grade
    // must not clear the catalogue's.
    if (info && !info->levels.empty() && info->levels.front())
        current->levelInfo = std::make_shared<Level::Level>(*info->levels.front());
    DontDestroyOnLoad(run);
    isFirstGame = true;
    _switching = true;
    StartCoroutine(PlayExitAnimationAndSwitchScene("NeedCat"));
}

void GameManage::SwitchScene(const std::string& sceneName) {
    if (!CanSwitchTo(sceneName)) return;
    _switching = true;
    StartCoroutine(PlayExitAnimationAndSwitchScene(sceneName));
}

void GameManage::SwitchOtherScene(const std::string& sceneName) {
    if (!CanSwitchTo(sceneName)) return;
    _switching = true;
    SceneManager::LoadScene(sceneName);
}

void GameManage::QuitGame() {
    Application::Quit();
}

Routine GameManage::PlayExitAnimation() {
    if (RectTransform* panel = menuPanel) {
        Tween::KillAll(panel);
        const float top = panel->offsetMax().y;
        PanelTween::MoveY(panel, top + 200.0f, 0.3f).SetEase(Ease::OutQuad).OnComplete([panel] {
            PanelTween::MoveY(panel, -2000.0f, 0.4f).SetEase(Ease::InQuad);
        });
    }
    co_await WaitForSeconds(0.6f);
}

Routine GameManage::PlayExitAnimationAndSwitchScene(std::string sceneName) {
    co_await PlayExitAnimation();
    if (sceneName != "Start" && firstGame) {
        firstGame->SetActive(true);
        Transform* overlay = firstGame->transform();
        if (overlay->childCount() > 0)
            if (auto* slide = overlay->GetChild(0)->gameObject()->GetComponent<StartAnimation>())
                slide->ShowSettingsMenu();
    }
    SceneManager::LoadScene(sceneName);
}
