#include "game/GameManage/LevelMesManage/LevelLayoutManage.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/PlayerManage/CameraManage.h"
#include <cmath>
#include <cstdio>

namespace Level {

namespace {
constexpr float kNoCountdown = 999.0f; // a deadline this long or longer shows no countdown
constexpr const char* kGoalPanelShown = "isView";
} // namespace

std::string LevelLayoutManage::FormatTime(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

void LevelLayoutManage::Start() {
    _currentLevel = FindObjectOfType<EventCondition::CurrentLevelManage>();
    _cm = FindObjectOfType<player::CameraManage>();
    if (player::CameraManage* laser = _cm.get()) {
        laser->joystick = joystick;
        // With one camera position (the car course's follow camera) there is
        // nothing to switch to: the buttons would only throw the view back to
        // its starting pose and the dot ten metres ahead of it.
        if (laser->cameras.size() < 2)
            for (Button* b : {switchBefore.get(), switchNext.get()})
                if (b) b->gameObject()->SetActive(false);
    } else {
        Log::Error("LevelLayoutManage: the scene has no CameraManage; the stick steers nothing.");
    }
    if (Joystick* stick = joystick.get()) stick->gameObject()->SetActive(false);
    InitLevelLayout();
}

void LevelLayoutManage::InitLevelLayout() {
    if (Button* b = switchBefore.get())
        b->onClick.AddListener([this] {
            if (player::CameraManage* laser = _cm.get()) laser->ChangeTargetBefore();
            ChangeUi();
        });
    if (Button* b = switchNext.get())
        b->onClick.AddListener([this] {
            if (player::CameraManage* laser = _cm.get()) laser->ChangeTargetNext();
            ChangeUi();
        });
    if (Button* b = openDot.get())
        b->onClick.AddListener([this] {
            if (player::CameraManage* laser = _cm.get()) {
                GameObject* dot = laser->redDot.get();
                laser->SetDot(!(dot && dot->activeSelf()));
            }
            ChangeUi();
        });
    // The buttons belong to this display and die with it, so `this` outlives every click.
    if (Button* b = resetLevel.get()) b->onClick.AddListener([this] { RefashLevel(); });
    if (Button* b = backBtn.get()) b->onClick.AddListener([this] { SwitchScene("SelectGame"); });
    if (Button* b = closeGoal.get()) b->onClick.AddListener(this, &LevelLayoutManage::SwitchGoal);
    // The icons start out showing the dot as it is, not as the template drew them.
    ChangeUi();

    EventCondition::CurrentLevelManage* run = _currentLevel.get();
    _ddl = run && run->levelInfo ? run->levelInfo->deadLine : kNoCountdown;
    if (_ddl >= kNoCountdown) {
        if (GameObject* box = timeBarBox.get()) box->SetActive(false);
    } else {
        if (GameObject* box = timeBarBox.get()) box->SetActive(true);
        StartCoroutine(TimerBar());
    }
}

Routine LevelLayoutManage::TimerBar() {
    timeRemaining = _ddl;
    while (timeRemaining >= 0.0f) {
        if (Text* text = ddlText.get()) text->text = FormatTime(timeRemaining);
        co_await WaitForSeconds(1.0f);
        timeRemaining -= 1.0f;
        if (GameObject* bar = timerBar.get())
            if (auto* image = bar->GetComponent<Image>())
                image->SetFillAmount(_ddl > 0.0f ? timeRemaining / _ddl : 0.0f);
    }
}

void LevelLayoutManage::SwitchScene(const std::string& scenceName) {
    EventCondition::CurrentLevelManage* run = _currentLevel.get();
    const LevelPtr record = run ? run->levelInfo : nullptr;
    // While the level is played the run's grade is 0; whether the first level has
    // been passed is the catalogue's best grade.
    if (record && record->level == 0 && LevelInfo::BestGrade(*record) <= 0) {
        // The first level not yet passed: the player has no level list to go back to.
        Destroy(run->gameObject());
        SceneManager::LoadScene("Start");
        return;
    }
    SceneManager::LoadScene(scenceName);
}

void LevelLayoutManage::RefashLevel() {
    if (EventCondition::CurrentLevelManage* run = _currentLevel.get())
        if (run->levelInfo) run->levelInfo->isCompleted = false;
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void LevelLayoutManage::ChangeUi() {
    player::CameraManage* laser = _cm.get();
    GameObject* dot = laser ? laser->redDot.get() : nullptr;
    const bool shown = dot && dot->activeSelf();
    if (Image* on = openUI.get()) on->gameObject()->SetActive(shown);
    if (Image* off = closeUI.get()) off->gameObject()->SetActive(!shown);
}

void LevelLayoutManage::SwitchGoal() {
    Animator* panel = goalCloseUi.get();
    if (!panel) return;
    Button* fold = closeGoal.get();
    if (panel->GetBool(kGoalPanelShown)) {
        if (fold) fold->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 180.0f));
        panel->SetBool(kGoalPanelShown, false);
    } else {
        if (fold) fold->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
        panel->SetBool(kGoalPanelShown, true);
    }
}

} // namespace Level
