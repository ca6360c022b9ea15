/*
 * Fills the results panel from the finished run and wires its three buttons. Start looks up the
 * current run and the level rules, and Init uses both: the record gives the name and grade, the
 * rules give the comment and receive the panel through LoadContext. Every button path saves
 * through LevelInfo, calls Refash on the rules, clears the record's completed mark, loads a scene
 * and destroys the panel. Each also sets the time scale back to 1, or a pause would carry over
 * into the next scene.
 */
#include "game/GameManage/LevelMesManage/ResultsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelManage/LevelManage.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"

namespace Level {

void ResultsPanel::Start() {
    _currentLevel = FindObjectOfType<EventCondition::CurrentLevelManage>();
    _lr = FindObjectOfType<LevelRequirements>();
    Init();
}

void ResultsPanel::SetGameStop(int time) {
    Time::timeScale = static_cast<float>(time);
}

void ResultsPanel::Init() {
    // The panel dies with each of its actions, so `this` outlives every click.
    if (Button* b = reset.get()) b->onClick.AddListener([this] { RefashLevel(); });
    if (Button* b = back.get()) b->onClick.AddListener([this] { SwitchScene("SelectGame"); });
    if (Button* b = nextBtn.get()) b->onClick.AddListener([this] { Nextlevel("SelectGame"); });

    EventCondition::CurrentLevelManage* run = _currentLevel.get();
    const LevelPtr record = run ? run->levelInfo : nullptr;
    if (Text* name = levelNameText.get()) name->text = record ? record->standLevelName : std::string();
    if (Text* pass = levelPass.get()) pass->text = _lr ? _lr->comment : std::string();
    LoadBox();

    const int grade = record ? record->gread : 0;
    // Stars are only switched on here, so they must start inactive: grade 2 with three stars
    // lights star[0] and star[1]. The size test stops a grade larger than the list.
    for (int i = 0; i < grade && static_cast<size_t>(i) < star.size(); ++i)
        if (GameObject* s = star[static_cast<size_t>(i)].get()) s->SetActive(true);
}

void ResultsPanel::LoadBox() {
    if (LevelRequirements* level = _lr.get()) level->LoadContext(this);
}

void ResultsPanel::RefashLevel() {
    EventCondition::CurrentLevelManage* run = _currentLevel.get();
    // The replayed level starts its grade again at 0: what was just earned goes
    // into the catalogue first, and is saved with it.
    if (run && run->levelInfo) LevelInfo::KeepBestGrade(*run->levelInfo);
    LevelInfo::SaveSetting();
    // Cleared only after SaveSetting, so the save runs while the mark still has the value this run
    // gave it.
    if (run && run->levelInfo) run->levelInfo->isCompleted = false;
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
    if (run) run->vect = false;
    Destroy(gameObject());
    if (LevelRequirements* level = _lr.get()) level->Refash();
    Time::timeScale = 1.0f;
}

void ResultsPanel::SwitchScene(const std::string& scenceName) {
    Time::timeScale = 1.0f;
    LevelInfo::SaveSetting();
    if (LevelRequirements* level = _lr.get()) level->Refash();
    EventCondition::CurrentLevelManage* run = _currentLevel.get();
    if (run && run->levelInfo) run->levelInfo->isCompleted = false;
    SceneManager::LoadScene(scenceName);
    Destroy(gameObject());
}

void ResultsPanel::Nextlevel(const std::string& scenceName) {
    Time::timeScale = 1.0f;
    LevelInfo::SaveSetting();
    if (LevelRequirements* level = _lr.get()) level->Refash();
    EventCondition::CurrentLevelManage* run = _currentLevel.get();
    if (run && run->levelInfo) run->levelInfo->isCompleted = false;
    // This flag is all that sets this path apart from SwitchScene; it is raised before the load so
    // that the list scene can see it.
    LevelManage::isNextLevel = true;
    SceneManager::LoadScene(scenceName);
    Destroy(gameObject());
}

} // namespace Level
