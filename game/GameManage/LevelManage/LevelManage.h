#pragma once
// The level selection screen: the grid of levels, the achievement total, the
// level page with its play button, and the progression rules.
//
// A level unlocks once the one before it has been entered and is not waiting to
// be bought. A level for sale is bought (for free) by pressing play once the
// achievement total, the sum of all non-negative grades, reaches its price. A
// returning level run is merged back, keeping the better grade.
//
// The three static hand-over values carry a level run's identity across scene
// loads: the level run writes lastName, the results panel isNextLevel, the level
// page lastGread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/GameManage/LevelManage/Level.h"
#include <string>
#include <vector>

class Button;
class GameObject;
class Image;
class Text;
class Transform;
namespace player {
class PlayerManage;
}

namespace Level {

class LevelInfo;
class LevelSelector;

class LevelManage : public Behaviour {
public:
    Ref<Text> achievement;
    Ref<Transform> content; // child i carries the LevelButton of entry i
    Ref<GameObject> LevelMes;
    Ref<Text> levelMes;
    Ref<Text> levelName;
    Ref<Image> levelImg;
    Ref<GameObject> tagBox;
    Ref<Text> missInfoText;
    Ref<Button> playBtn;
    std::vector<Ref<GameObject>> star;
    Ref<Button> back;
    Ref<GameObject> goalPanel;
    Ref<GameObject> banPanel;
    Ref<Text> tooltip;

    // --- hand-over values, alive for the whole run of the application
    static inline bool isNextLevel = false;
    static inline std::string lastName; // empty: no level launched from here is running
    static int LastGread() { return lastGread; }

    void Start() override;
    void Update() override;

    void Save();
    void Load();
    // Creates the level run for a level from the saved file; false when the file
    // holds no such level.
    bool LoadFromJson(const std::string& levelName);
    void GetLevelInfo(const LevelPtr& level);
    void InitContext(const Level& level);
    void Cleartags();
    void OpenLevelInfoPage();
    void CloseLevelInfoPage(const LevelPtr& level);
    void ClearBtnMes(const LevelPtr& level);

    static inline const std::string FILE_NAME = "LevelSave.os";
    // What the page says instead of the play button, and the play button's caption.
    static constexpr const char* kFinishPreviousText = "请完成上一关";
    static constexpr const char* kComingSoonText = "敬请期待";
    static constexpr const char* kBoughtButLockedText = "购买成功！\n完成上一关后就能玩了";
    static constexpr const char* kPlayCaption = "开始游戏";
    static constexpr const char* kBuyAndPlayCaption = "购买并开始";
    static constexpr const char* kTagTemplate = "Prefabs/Tags";

private:
    friend class LevelManageProbe;

    void InitLevelList();
    void LoadFromJson();
    void SaveSetting();
    void BackSelect();
    void RefashMoneyNum();
    void Unlock(Level& level);
    void Purchased(int levelNum);
    void RefashMes();
    void RefashMes(const Level& level);
    LevelPtr GetLevel(int levelNum) const;
    void Delete();

    std::vector<LevelPtr>* Catalogue() const;
    int PlayerAchievement() const;
    void ShowOnButton(int index, const LevelPtr& level);
    // "业绩不够" with how many stars are missing and what the level costs.
    std::string ShortOfStarsText(const Level& level) const;
    void SetPlayCaption(const char* caption);

    static inline int lastGread = 0;

    Ref<LevelSelector> _levelSelector;
    Ref<player::PlayerManage> m_pm;
    Ref<LevelInfo> m_levelInfoList;
    bool _launching = false; // a play press is leaving the screen
};

} // namespace Level
