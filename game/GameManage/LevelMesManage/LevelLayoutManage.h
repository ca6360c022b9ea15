#pragma once
// The in-level display (the template "Prefabs/ControlLayout"): the goal and ban
// panel, the countdown bar, and the buttons for the cameras, the laser, folding
// the goal panel, going back and restarting. It hands its stick to the laser
// controller, which from then on shows and hides it together with the dot.
//
// The level run places one copy per level scene, beneath everything else on the
// scene's "UICanvas"; the level script fills goalText and banText with its lines.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <string>

class Animator;
class Button;
class GameObject;
class Image;
class Joystick;
class Text;

namespace EventCondition {
class CurrentLevelManage;
}
namespace player {
class CameraManage;
}

namespace Level {

class LevelLayoutManage : public Behaviour {
public:
    LevelLayoutManage() { ++_alive; }
    ~LevelLayoutManage() override { --_alive; }
    // How many exist: with none there is no display to look for.
    static int aliveCount() { return _alive; }

    Ref<Button> switchBefore;
    Ref<Button> switchNext;
    Ref<Joystick> joystick;
    Ref<Button> openDot;
    Ref<Button> closeGoal; // upside down while the goal panel is folded away
    Ref<Button> backBtn;
    Ref<Button> resetLevel;
    Ref<GameObject> timeBarBox; // the countdown: bar and text
    Ref<GameObject> timerBar;   // its filled image is the share of the deadline left
    Ref<GameObject> banText;
    Ref<GameObject> goalText;
    Ref<Text> ddlText;
    Ref<Animator> goalCloseUi; // bool "isView": the goal panel is shown
    Ref<Image> openUI;         // icon of a shown dot
    Ref<Image> closeUI;        // icon of a hidden dot
    float timeRemaining = 999.0f;

    void Start() override;

    void SwitchGoal();

    // The countdown's text for a number of seconds: "01:30" for 90.
    static std::string FormatTime(float seconds);

private:
    static inline int _alive = 0;
    void InitLevelLayout();
    Routine TimerBar();
    void SwitchScene(const std::string& scenceName);
    void RefashLevel();
    void ChangeUi();

    float _ddl = 999.0f;
    Ref<player::CameraManage> _cm;
    Ref<EventCondition::CurrentLevelManage> _currentLevel;
};

} // namespace Level
