/*
 * Chooses at most one guide for the active scene from the player record's first-time flags, opens
 * the shared panel, and on closing clears the matching flag and saves the record. Awake wires the
 * close button before it looks for the record, so FinishGuide works as the single way out,
 * whichever guide is open. Both methods compare the same scene names; a new guide needs a branch
 * in each.
 */
#include "game/GameManage/BeginnerManage/BeginnerGuide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PlayerManage/PlayerManage.h"

namespace Level {

void BeginnerGuide::Awake() {
    // The survivor holds the record; a copy that came with this scene is on its way out.
    _player = player::PlayerManage::instance ? player::PlayerManage::instance.get()
                                             : FindObjectOfType<player::PlayerManage>();
    if (Button* close = backBtn.get()) close->onClick.AddListener(this, &BeginnerGuide::FinishGuide);
    player::PlayerManage* owner = _player.get();
    if (!owner) {
        // Nothing records whether the guide was seen, so it is not shown at all.
        Log::Warning("BeginnerGuide: no PlayerManage in the scene; the guide is not shown.");
        return;
    }
    const player::Player& record = owner->player;
    const std::string& scene = SceneManager::GetActiveScene().name;
    // Flag and scene must both match, so a guide already seen opens nothing. This branch leaves
    // timeScale alone, so the game runs on behind the panel.
    if (record.isFirstPlayRay && scene == "NeedCat") {
        Show();
    } else if (record.isFirstChangeCam && scene == "CatBox") {
        Show();
        Time::timeScale = 0.0f;
    } else if (record.isFirstChangeAttention && scene == "BadCat") {
        // The page buttons get listeners only in this scene, the one guide with two pages.
        if (Button* b = left.get()) b->onClick.AddListener(this, &BeginnerGuide::LeftBtn);
        if (Button* b = right.get()) b->onClick.AddListener(this, &BeginnerGuide::RightBtn);
        Show();
        Time::timeScale = 0.0f;
    }
}

void BeginnerGuide::Show() {
    if (GameObject* panel = guideUI.get()) panel->SetActive(true);
}

void BeginnerGuide::FinishGuide() {
    // Time runs again before either early return, so neither a lost record nor an unlisted scene
    // can leave the game paused.
    Time::timeScale = 1.0f;
    player::PlayerManage* owner = _player.get();
    if (!owner) return;
    const std::string& scene = SceneManager::GetActiveScene().name;
    if (scene == "NeedCat")
        owner->player.isFirstPlayRay = false;
    else if (scene == "CatBox")
        owner->player.isFirstChangeCam = false;
    else if (scene == "BadCat")
        owner->player.isFirstChangeAttention = false;
    else
        return;
    // Reached only after one of the three flags was cleared; other scenes return above without a
    // save.
    owner->SavePlayerMes();
}

void BeginnerGuide::RightBtn() {
    if (Image* picture = image.get()) picture->sprite = spriteB;
    if (Text* page = text.get()) page->text = kPageTwoText;
}

void BeginnerGuide::LeftBtn() {
    if (Image* picture = image.get()) picture->sprite = spriteA;
    if (Text* page = text.get()) page->text = kPageOneText;
}

} // namespace Level
