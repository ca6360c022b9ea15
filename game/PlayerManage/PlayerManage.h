#pragma once
// Owner of the player record at run time. One instance survives scene loads;
// every scene that carries its own PlayerManage makes the survivor re-read the
// record from disk, so unsaved changes do not cross such a scene change.
//
//   auto* pm = player::PlayerManage::instance.get();
//   pm->player.isFirstPlayRay = false;
//   pm->SavePlayerMes();
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/PlayerManage/Player.h"
#include <string>

namespace player {

class PlayerManage : public Behaviour {
public:
    Player player;

    // The surviving owner: the first one created.
    static inline Ref<PlayerManage> instance;

    void Awake() override;
    void Update() override;

    void SavePlayerMes();
    void LoadPlayerMes();
    // Adds to the coin balance and saves; a change that would go below zero is refused.
    void SetMoney(float changeMoney);
    // Adds to the achievement total in memory only.
    void SetAchievement(int changeAchieve);
    void RefashMoney();
    void RefashAchievement();

    // The working copies, for the screens that show them.
    float money() const { return _money; }
    int achievementCount() const { return _achievement; }

    static inline const std::string FILE_NAME = "userMes.os";

private:
    void InitPlayer();
    void Delete();

    float _money = 0.0f;
    int _achievement = 0;
};

} // namespace player
