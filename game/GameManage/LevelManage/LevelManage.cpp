/*
 * Runs the level list: loads the saved catalogue, merges a run that has come back, works out locks
 * and stars, fills the tiles and the level page, and launches levels. Catalogue entries are shared
 * pointers that tiles and button handlers also hold, while a launched run gets its own record read
 * back from the file. That record returns to the catalogue through BackSelect on the next visit.
 * Throughout, isPurchased being true means the level is still for sale.
 */
#include "game/GameManage/LevelManage/LevelManage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelButton.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/GameManage/LevelManage/LevelList.h"
#include "game/GameManage/LevelManage/LevelSelector.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/SaveManage/SaveManage.h"
#include "game/UIAnimation/StartAnimation.h"
#include "game/UIManage/DeveloperKeys.h"
#include "game/UIManage/ImageCache.h"
#include <algorithm>
#include <cmath>

namespace Level {

void LevelManage::Start() {
    // timeScale is global, so a pause left by another scene would carry over into this one.
    Time::timeScale = 1.0f;
    InitLevelList();
    if (m_pm) m_pm->LoadPlayerMes();
    // The flag sits on the surviving LevelInfo, so later visits keep the list in memory. It is set
    // even when no save file was found.
    if (m_levelInfoList && !m_levelInfoList->_isLoading) {
        Load();
        m_levelInfoList->_isLoading = true;
    }
    // The returning run is merged before the stars are counted and the tiles drawn, so both
    // include the grade it just earned.
    BackSelect();
    RefashMoneyNum();
    if (std::vector<LevelPtr>* levels = Catalogue())
        for (size_t i = 0; i < levels->size(); ++i) {
            // Unlock looks at the previous entry's grade and sale state, not at its lock, so the
            // order of this loop does not matter.
            if ((*levels)[i]) Unlock(*(*levels)[i]);
            ShowOnButton(static_cast<int>(i), (*levels)[i]);
        }
}

void LevelManage::Update() {
    Delete();
}

void LevelManage::InitLevelList() {
    // The survivors first: copies that came with this scene are being removed.
    m_pm = player::PlayerManage::instance ? player::PlayerManage::instance.get()
                                          : FindObjectOfType<player::PlayerManage>();
    _levelSelector = GetComponent<LevelSelector>();
    m_levelInfoList = LevelInfo::instance ? LevelInfo::instance.get() : FindObjectOfType<LevelInfo>();
}

std::vector<LevelPtr>* LevelManage::Catalogue() const {
    return m_levelInfoList ? &m_levelInfoList->levels : nullptr;
}

int LevelManage::PlayerAchievement() const {
    // The player record's count wins; the sum is the fallback without one. Unentered levels are
    // skipped so that -1 does not subtract: grades 3, 2 and -1 give 5.
    if (m_pm) return m_pm->player.achievement;
    int total = 0;
    if (std::vector<LevelPtr>* levels = Catalogue())
        for (const LevelPtr& l : *levels)
            if (l && l->gread >= 0) total += l->gread;
    return total;
}

LevelPtr LevelManage::GetLevel(int levelNum) const {
    std::vector<LevelPtr>* levels = Catalogue();
    // Callers may ask past either end, as for the level before or after another, and must expect
    // null, also for an empty slot.
    if (!levels || levelNum < 0 || static_cast<size_t>(levelNum) >= levels->size()) return nullptr;
    return (*levels)[static_cast<size_t>(levelNum)];
}

void LevelManage::ShowOnButton(int index, const LevelPtr& level) {
    // Tiles match the catalogue by child position under content; levels beyond the last tile are
    // not drawn.
    if (!content || index < 0 || index >= content->childCount()) return;
    if (auto* button = content->GetChild(index)->gameObject()->GetComponent<LevelButton>())
        button->InitLevelPf(level);
}

// --- storage

void LevelManage::Load() {
    if (Save::SaveManage::FileExsit(FILE_NAME))
        LoadFromJson();
    else
        Log::Info("No save");
}

void LevelManage::LoadFromJson() {
    auto saved = Save::SaveManage::LoadFromJson<LevelList>(FILE_NAME);
    std::vector<LevelPtr>* levels = Catalogue();
    if (!saved || !levels) return;
    // This puts new objects into the catalogue, so a LevelPtr fetched earlier may be stale and has
    // to be fetched again.
    LevelInfo::Overlay(*levels, saved->levels);
}

void LevelManage::SaveSetting() {
    std::vector<LevelPtr>* levels = Catalogue();
    if (!levels) return;
    LevelList list;
    list.levels = *levels;
    Save::SaveManage::SaveByJson(FILE_NAME, list);
}

void LevelManage::Save() {
    // Locks are brought up to date before writing, so the file also holds a level that has just
    // opened.
    RefashMes();
    SaveSetting();
    Log::Info("Successful");
}

void LevelManage::Delete() {
    // Only the file is addressed here; a later Save writes the list in memory out anew.
    if (DeveloperKeys::Pressed(KeyCode::D)) Save::SaveManage::DeleteSaveFile(FILE_NAME);
}

// --- progression

void LevelManage::Unlock(Level& level) {
    if (level.level == 0) {
        level.isLocked = false;
        return;
    }
    LevelPtr previous = GetLevel(level.level - 1);
    // Opens a level but never locks one again. The level before must have been entered, where a
    // grade of 0 is enough, and must not be for sale.
    if (previous && previous->gread >= 0 && !previous->isPurchased) level.isLocked = false;
}

void LevelManage::Purchased(int levelNum) {
    LevelPtr entry = GetLevel(levelNum);
    // The price is a threshold: no stars are taken away. A value of 4.5 needs 5 stars, and 5 stars
    // also meet a value of 5.
    if (entry && entry->value <= static_cast<float>(PlayerAchievement())) entry->isPurchased = false;
}

void LevelManage::RefashMes() {
    std::vector<LevelPtr>* levels = Catalogue();
    if (!levels) return;
    for (size_t i = 0; i < levels->size(); ++i) {
        if ((*levels)[i]) Unlock(*(*levels)[i]);
        ShowOnButton(static_cast<int>(i), (*levels)[i]);
    }
}

void LevelManage::RefashMes(const Level& level) {
    // The catalogue's entry is unlocked and drawn, which need not be the object passed in.
    LevelPtr entry = GetLevel(level.level);
    if (!entry) return;
    Unlock(*entry);
    ShowOnButton(level.level, entry);
}

void LevelManage::RefashMoneyNum() {
    int total = 0;
    if (std::vector<LevelPtr>* levels = Catalogue())
        for (const LevelPtr& l : *levels)
            if (l && l->gread >= 0) total += l->gread;
    if (m_pm) {
        // The total is counted afresh from the grades, so the stored count is zeroed first and
        // nothing of the old one remains to build on.
        m_pm->player.achievement = 0;
        m_pm->RefashAchievement();
        m_pm->SetAchievement(total);
        m_pm->SavePlayerMes();
    }
    if (achievement) achievement->text = std::to_string(total);
}

// --- the returning level run

void LevelManage::BackSelect() {
    std::vector<EventCondition::CurrentLevelManage*> runs =
        FindObjectsOfType<EventCondition::CurrentLevelManage>();
    if (runs.empty()) return;
    EventCondition::CurrentLevelManage* run = runs.front();
    LevelPtr record = run->levelInfo;
    std::vector<LevelPtr>* levels = Catalogue();
    // The run's number must lead to an entry whose scene name equals a non-empty lastName; a run
    // left from anywhere else is not merged.
    const bool matches = record && levels && GetLevel(record->level) &&
                         GetLevel(record->level)->levelName == lastName && !lastName.empty();
    if (!matches) {
        // A run that cannot be merged cannot be resumed either; left alive it would
        // put a second display into the next level played.
        for (EventCondition::CurrentLevelManage* stale : runs)
            Destroy(stale->gameObject());
        return;
    }
    const int n = record->level;
    // The best grade stays: the one the page showed, or the one the catalogue
    // holds (a run started on the first start, or restarted after a win, plays
    // on with a grade of 0).
    const LevelPtr stored = (*levels)[static_cast<size_t>(n)];
    // If the page showed 2 and the catalogue holds 2 but the run ended with 1, best is 2 and the
    // record is raised to it below. An empty slot counts as -1.
    const int best = std::max(lastGread, stored ? stored->gread : -1);
    (*levels)[static_cast<size_t>(n)] = record;
    // Cleared before Save, so the win mark does not reach the file.
    record->isCompleted = false;
    if (record->gread < best) record->gread = best;
    // Save also opens the next level, now that this one has a grade. Load then swaps in the
    // objects read back, so the catalogue stops sharing the record with the run destroyed below.
    Save();
    Load();
    if (isNextLevel) {
        // Looked up after Load, so the page gets the entry now in the catalogue. After the last
        // level there is no next one: no page opens, but the request is still cleared.
        if (LevelPtr next = GetLevel(n + 1)) {
            OpenLevelInfoPage();
            GetLevelInfo(next);
        }
        isNextLevel = false;
    }
    for (EventCondition::CurrentLevelManage* done : runs)
        Destroy(done->gameObject());
    // Without a name the same result cannot be merged twice.
    lastName.clear();
}

// --- the level page

void LevelManage::GetLevelInfo(const LevelPtr& levelPtr) {
    if (!levelPtr) return;
    const Level& level = *levelPtr;
    // The page starts as not playable, with the hint showing; the cases below turn that round
    // where the level can be started or bought.
    if (playBtn) playBtn->gameObject()->SetActive(false);
    if (missInfoText) missInfoText->gameObject()->SetActive(true);
    if (levelMes) levelMes->text = level.levelMes;
    if (levelName) levelName->text = level.standLevelName;
    if (levelImg && ImageCache::Instance) levelImg->sprite = ImageCache::Instance->Picture(level.level);
    // Kept for BackSelect, which compares it with the grade the run brings home.
    lastGread = level.gread;
    InitContext(level);
    // Set both ways because the page is reused: after a level with 3 stars, one with 1 must switch
    // two off.
    for (size_t i = 0; i < star.size(); ++i)
        if (star[i]) star[i]->SetActive(static_cast<int>(i) < level.gread);

    auto showPlay = [this, levelPtr] {
        if (playBtn) {
            playBtn->gameObject()->SetActive(true);
            // The handler checks this Ref before use, as the screen may be gone by then, while the
            // captured pointer keeps the level record alive.
            Ref<LevelManage> self(this);
            playBtn->onClick.AddListener([self, levelPtr] {
                if (self) self->CloseLevelInfoPage(levelPtr);
            });
        }
        if (missInfoText) missInfoText->gameObject()->SetActive(false);
    };
    SetPlayCaption(level.isPurchased ? kBuyAndPlayCaption : kPlayCaption);
    if (level.isPurchased) {
        // With a value of 5 and 3 stars the shortage is shown; with 5 stars the button appears.
        if (level.value > static_cast<float>(PlayerAchievement())) {
            if (missInfoText) missInfoText->text = ShortOfStarsText(level);
        } else {
            showPlay();
        }
        // The lock hint replaces the shortage text. If the stars suffice, the hint object is
        // already switched off and the button stays: pressing it buys the level, and
        // CloseLevelInfoPage then reports the lock.
        if (level.isLocked && missInfoText) missInfoText->text = kFinishPreviousText;
    } else if (!level.isLocked) {
        showPlay();
    } else if (missInfoText) {
        missInfoText->text = kFinishPreviousText;
    }
    // Levels arrive one scene at a time: one whose scene is not built yet says so
    // instead of offering a button that cannot start it.
    if (!SceneManager::IsRegistered(level.levelName)) {
        if (playBtn) playBtn->gameObject()->SetActive(false);
        if (missInfoText) {
            missInfoText->gameObject()->SetActive(true);
            missInfoText->text = kComingSoonText;
        }
    }

    if (tagBox) {
        if (tagBox->transform()->childCount() > 0) Cleartags();
        for (LevelTags tag : level.tags) {
            GameObject* label = Prefabs::Instantiate(kTagTemplate, tagBox->transform());
            if (!label) continue;
            const std::string name = LevelTagName(tag);
            if (tag != LevelTags::Null && !name.empty())
                if (Text* text = label->GetComponentInChildren<Text>(true)) text->text = name;
        }
    }
    if (back) {
        Ref<LevelManage> self(this);
        // Going back drops the play handlers, so the next page does not start with those of this
        // level.
        back->onClick.AddListener([self, levelPtr] {
            if (self) self->ClearBtnMes(levelPtr);
        });
    }
}

std::string LevelManage::ShortOfStarsText(const Level& level) const {
    // Rounded up like the tile's price: a value of 4.5 with 3 stars asks for 5 and reports 2
    // missing.
    const int price = static_cast<int>(std::ceil(level.value));
    const int missing = std::max(1, price - PlayerAchievement());
    return Str("业绩不够，还差", missing, "颗星\n需要", price, "颗星才能购买");
}

void LevelManage::SetPlayCaption(const char* caption) {
    if (!playBtn) return;
    if (Text* label = playBtn->gameObject()->GetComponentInChildren<Text>(true)) label->text = caption;
}

void LevelManage::InitContext(const Level& level) {
    auto fill = [](GameObject* panel, const std::vector<std::string>& lines, const char* prefix) {
        if (!panel) return;
        // The panel is reused, so the lines of the level shown before go first; an empty list just
        // leaves it bare.
        for (Transform* child : panel->transform()->children())
            Destroy(child->gameObject());
        for (size_t i = 0; i < lines.size(); ++i) {
            GameObject* line = GameObject::Create<RectTransform>(Str(prefix, i), panel->transform());
            line->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            auto* text = line->AddComponent<Text>();
            text->fontSize = 25;
            text->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
            text->text = lines[i];
        }
    };
    fill(goalPanel, level.goals, "Goal");
    fill(banPanel, level.bans, "Ban");
}

void LevelManage::Cleartags() {
    if (!tagBox) return;
    // The loop relies on each child being gone at once; with a delayed removal childCount would
    // not fall and it would not end.
    while (tagBox->transform()->childCount() > 0)
        DestroyImmediate(tagBox->transform()->GetChild(0)->gameObject());
}

void LevelManage::OpenLevelInfoPage() {
    if (!LevelMes) return;
    if (!LevelMes->activeSelf()) LevelMes->SetActive(true);
    if (auto* slide = LevelMes->GetComponent<StartAnimation>()) slide->ShowSettingsMenu();
}

void LevelManage::ClearBtnMes(const LevelPtr&) {
    if (playBtn) playBtn->onClick.RemoveAllListeners();
}

void LevelManage::CloseLevelInfoPage(const LevelPtr& levelPtr) {
    // Handlers pile up on the play button between two backs; only the first
    // press of a launch may act, or two level runs would start.
    if (!levelPtr || _launching) return;
    Level& level = *levelPtr;
    // Remembered before the purchase, to tell a level bought by this press from one owned already.
    const bool wasForSale = level.isPurchased;
    // Purchased changes the catalogue's entry, and `level` shows it because the page holds the
    // same object. Replacing entries while a page is open would break that link.
    Purchased(level.level);
    if (wasForSale && !level.isPurchased)
        Log::Info(Str("Bought level ", level.level, " (", level.standLevelName, ")"));
    // A level still for sale here costs more than the player has, so nothing is saved and the page
    // stays as it is.
    if (level.isLocked || level.isPurchased) {
        if (wasForSale && !level.isPurchased) {
            // Bought, but the level before it is still to be played: say so, and
            // keep the purchase.
            Save();
            if (playBtn) playBtn->gameObject()->SetActive(false);
            if (missInfoText) {
                missInfoText->gameObject()->SetActive(true);
                missInfoText->text = kBoughtButLockedText;
            }
        }
        return;
    }
    // Must come before LoadFromJson below, which builds the run from the file: the purchase and
    // the new locks have to be in it.
    Save();
    RefashMes(level);
    if (!SceneManager::IsRegistered(level.levelName)) {
        Log::Error(Str("Level scene '", level.levelName, "' does not exist yet; the level page stays open."));
        return;
    }
    if (!LoadFromJson(level.levelName)) return;
    // Set only once the run exists, so a launch that failed above can be tried again.
    _launching = true;
    if (LevelMes) LevelMes->SetActive(false);
    level.isCompleted = false;
    SceneManager::LoadScene(level.levelName);
}

bool LevelManage::LoadFromJson(const std::string& name) {
    // Reading the file again gives the run a record separate from the catalogue's, so what happens
    // in play stays out of the list until BackSelect merges it.
    auto saved = Save::SaveManage::LoadFromJson<LevelList>(FILE_NAME);
    if (!saved) return false;
    for (const LevelPtr& entry : saved->levels) {
        if (!entry || entry->levelName != name) continue;
        GameObject* go = GameObject::Create(name);
        // The run has to outlive the scene load that the caller starts next.
        DontDestroyOnLoad(go);
        go->AddComponent<EventCondition::CurrentLevelManage>()->levelInfo = entry;
        // One run per launch, also where a hand-edited file repeats a name.
        return true;
    }
    // No entry has this scene name; the caller then stays on the page.
    return false;
}

} // namespace Level
