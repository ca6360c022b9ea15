/*
 * Each Update asks the save layer for a pending sentence, shows it and restarts the clock, then
 * hides the panel once the set seconds have passed. The time of showing doubles as the state:
 * negative means nothing is showing.
 */
#include "game/UIManage/SaveNotice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/SaveManage/SaveManage.h"

Ref<SaveNotice> SaveNotice::Instance;

void SaveNotice::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
    const std::string notice = Save::SaveManage::TakeNotice();
    if (!notice.empty()) {
        if (message) message->text = notice;
        if (panel) panel->SetActive(true);
        _shownAt = Time::unscaledTime;
    }
    if (showing() && Time::unscaledTime - _shownAt >= seconds) {
        if (panel) panel->SetActive(false);
        _shownAt = -1.0;
    }
}
