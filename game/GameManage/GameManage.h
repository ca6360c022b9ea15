#pragma once
// The start screen's controller: the first start straight into the first level,
// scene switches behind the menu's exit animation and the loading overlay, quitting.
//
//   startButton->onClick.AddListener(gameManage, &GameManage::FirstStart);
//   levelsButton->onClick.AddListener([gm] { gm->SwitchScene("SelectGame"); });
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <string>

class GameObject;
class RectTransform;
namespace Level {
class LevelInfo;
}

class GameManage : public Behaviour {
public:
    Ref<Level::LevelInfo> _levelInfo;
    Ref<RectTransform> menuPanel; // slides away in the exit animation
    Ref<GameObject> firstGame;    // the loading overlay; its first child carries a StartAnimation
    bool isFirstGame = false;

    static inline const std::string FILE_NAME = "LevelSave.os";

    void Start() override;

    void FirstStart();
    void SwitchScene(const std::string& sceneName);
    void SwitchOtherScene(const std::string& sceneName);
    void QuitGame();

    Routine PlayExitAnimation();
    Routine PlayExitAnimationAndSwitchScene(std::string sceneName);

    // A switch is under way; further requests are ignored until the scene changes.
    bool switching() const { return _switching; }

private:
    bool CanSwitchTo(const std::string& sceneName);
    bool _switching = false;
};
