/*
 * Holds the player record in memory and moves it to and from its save file. Loading and saving go
 * through `instance`, whichever object they are called on, and do nothing while there is none.
 * Money and achievements also have working copies, which the Refash methods reset from the record.
 */
#include "game/PlayerManage/PlayerManage.h"
#include "engine/core/GameObject.h"
#include "game/SaveManage/SaveManage.h"
#include "game/UIManage/DeveloperKeys.h"
#include <cmath>

namespace player {

void PlayerManage::Awake() {
    if (!instance) {
        instance = this;
        DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        Destroy(gameObject());
    }
    // A duplicate runs this too: its load fills the surviving instance, not itself.
    InitPlayer();
}

void PlayerManage::Update() {
    if (DeveloperKeys::Released(KeyCode::D)) Delete();
}

void PlayerManage::InitPlayer() {
    _achievement = player.achievement;
    if (Save::SaveManage::FileExsit(FILE_NAME))
        LoadPlayerMes();
    else
        SavePlayerMes();
}

void PlayerManage::SavePlayerMes() {
    if (!instance) return;
    Save::SaveManage::SaveByJson(FILE_NAME, instance->player);
}

void PlayerManage::LoadPlayerMes() {
    if (!instance) return;
    // An unreadable file leaves the record and the working total as they were.
    auto loaded = Save::SaveManage::LoadFromJson<Player>(FILE_NAME);
    if (!loaded) return;
    instance->player = *loaded;
    instance->_achievement = loaded->achievement;
}

void PlayerManage::SetMoney(float changeMoney) {
    // A NaN would pass the "not below zero" test and be saved as a balance.
    if (!std::isfinite(changeMoney)) return;
    // The change is tried on the working copy first. With 10 in both, a change of -15 gives -5, so
    // the copy returns to 10 and nothing is saved.
    _money += changeMoney;
    if (_money < 0.0f) {
        _money = player.money;
        return;
    }
    player.money = _money;
    SavePlayerMes();
}

void PlayerManage::SetAchievement(int changeAchieve) {
    _achievement += changeAchieve;
    player.achievement = _achievement;
}

void PlayerManage::RefashMoney() {
    _money = player.money;
}

void PlayerManage::RefashAchievement() {
    _achievement = player.achievement;
}

// Removes only the file; the record stays in memory, and the next save writes it out again.
void PlayerManage::Delete() {
    Save::SaveManage::DeleteSaveFile(FILE_NAME);
}

} // namespace player
