#pragma once
// The results panel (the template "Prefabs/Vectory"), placed by the level run
// once the level is over, while the game stands still: the level's display name,
// the comment the level script chose, every goal and ban line coloured by what
// happened, the stars of the grade, and three ways on: restart, back to the level
// list, or the level list opened on the next level's page.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

class Button;
class GameObject;
class Text;

namespace EventCondition {
class CurrentLevelManage;
}

namespace Level {

class LevelRequirements;

class ResultsPanel : public Behaviour {
public:
    Ref<Button> reset;
    Ref<Button> back;
    Ref<Button> nextBtn;
    Ref<GameObject> banText;
    Ref<GameObject> goalText;
    Ref<Text> levelNameText;
    Ref<Text> levelPass;
    std::vector<Ref<GameObject>> star; // inactive in the template; the first `gread` are shown

    void Start() override;

    void SetGameStop(int time);

private:
    void Init();
    void LoadBox();
    void RefashLevel();
    void SwitchScene(const std::string& scenceName);
    void Nextlevel(const std::string& scenceName);

    Ref<EventCondition::CurrentLevelManage> _currentLevel;
    Ref<LevelRequirements> _lr;
};

} // namespace Level
