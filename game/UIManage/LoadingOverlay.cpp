#include "game/UIManage/LoadingOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UIAnimation/StartAnimation.h"

void LoadingOverlay::OnEnable() {
    _shownAt = Time::unscaledTime;
    _framesInNewScene = 0;
    _hiding = false;
    _sceneMarker = nullptr;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (root != gameObject()->transform()->root()->gameObject()) {
            _sceneMarker = root;
            break;
        }
    DontDestroyOnLoad(gameObject());
}

void LoadingOverlay::Update() {
    if (_hiding || _sceneMarker) return;
    // The first frame of the new scene is being made now; it has been drawn once
    // the next one begins.
    if (++_framesInNewScene < 2) return;
    if (Time::unscaledTime - _shownAt < minimumSeconds) return;
    _hiding = true;
    StartCoroutine(HideAndRemove());
}

StartAnimation* LoadingOverlay::Slide() const {
    Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<StartAnimation>() : nullptr;
}

Routine LoadingOverlay::HideAndRemove() {
    // The screen below is usable while the overlay slides away.
    CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    if (StartAnimation* slide = Slide()) slide->HideSettingsMenu();
    co_await WaitForSecondsRealtime(0.6f);
    Destroy(gameObject());
}
