#pragma once
// The settings panel: music, effect and movement sliders with their numbers,
// the frame-rate buttons, and the two confirmed actions (delete all saves, quit).
// The values live in the player record and are saved in "userMes.os".
//
// The volume sliders only show their numbers here; the scene binds them to the
// mixer's buses (BusVolumeBinding), so what the slider says is what is heard.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include <string>

class Button;
class GameObject;
class Slider;
class Text;
namespace player {
class PlayerManage;
struct Player;
} // namespace player

namespace UI {

class SettingController : public Behaviour {
public:
    Ref<Slider> musicSlider;
    Ref<Text> musicText;
    Ref<Slider> soundEffectSlider;
    Ref<Text> soundEffectText;
    Ref<Slider> movementSlider;
    Ref<Text> movementText;
    Ref<Button> frame30;
    Ref<Button> frame60;
    Ref<Button> frame120;
    Ref<GameObject> SecDelPanel;
    Ref<GameObject> SecExitPanel;
    Ref<player::PlayerManage> playerManage;
    static inline const std::string PLAYER_FILE_NAME = "userMes.os";
    static inline const std::string LEVEL_FILE_NAME = "LevelSave.os";
    static inline const std::string BUIILD_FILE_NAME = "Build.os";
    Color selectedColor = Color::FromBytes(150, 216, 125, 255);
    Color normalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    int frameNum = 0;

    void Awake() override;

    void InitValueChange();
    void LoadFromJson();
    void SetButtonColor();
    void SaveSetting();
    void Save();
    // Null when no player record owner is reachable.
    player::Player* RefashPlayer();
    void GetMusicSliderValueChange();
    void GetSoundEffectSliderValueChange();
    void GetMovementSliderValueChange();
    void SetFrameRate30();
    void SetFrameRate60();
    void SetFrameRate120();
    void ShowSecExit();
    void ShowSecDelt();
    void Delete();
    void QuitGame();

    // "#0.0": at least one digit before the point, exactly one after it.
    static std::string FormatValue(float value);

private:
    void FindPlayerManage();
    void SetFrameRate(int rate, Button* selected);
    static void Tint(Button* button, const Color& color);
};

} // namespace UI
