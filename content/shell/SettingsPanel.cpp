#include "content/shell/SettingsPanel.h"
#include "content/shell/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Audio/BusVolumeBinding.h"
#include "game/UIAnimation/StartAnimation.h"
#include "game/UIManage/SettingController.h"

using namespace ShellUi;

namespace {
// A full-screen question with a confirm and a cancel button.
GameObject* Confirmation(GameObject* canvas, const std::string& name, const std::string& question,
                         const std::string& confirmName, const std::string& confirmCaption,
                         Color confirmColor, const std::string& cancelName, Button*& confirm) {
    GameObject* panel = Fill(name, canvas);
    AddImage(panel, nullptr, Colors::dim, true);
    GameObject* card = Node("Card", panel, {0, 0}, {1200, 620});
    Card(card, Colors::card);
    Label("Question", card, question, 60, Colors::ink, {0, 110}, {1040, 260}, TextAnchor::MiddleCenter);
    confirm = TextButton(confirmName, card, confirmCaption, {-250, -170}, {420, 150}, 60, confirmColor);
    Button* cancel = TextButton(cancelName, card, "取消", {250, -170}, {420, 150}, 60, Colors::quiet);
    Ref<GameObject> self(panel);
    cancel->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}

Text* SliderRow(GameObject* panel, const std::string& caption, const std::string& sliderName,
                const std::string& textName, float y, float maxValue, Slider*& slider) {
    Label(caption + "Label", panel, caption, 56, Colors::ink, {-540, y}, {360, 100}, TextAnchor::MiddleLeft,
          true);
    slider = MakeSlider(sliderName, panel, {40, y}, {720, 48}, 0.0f, maxValue, Colors::primary);
    return Label(textName, panel, "1.0", 56, Colors::softInk, {570, y}, {200, 100}, TextAnchor::MiddleCenter);
}
} // namespace

GameObject* BuildSettingsPanel(GameObject* canvas, Button* opener) {
    GameObject* panel = Node("SettingsPanel", canvas, {0, StartAnimation::kHiddenY}, {1640, 1060});
    Card(panel, Colors::card);
    Label("Title", panel, "设置", 84, Colors::ink, {0, 430}, {800, 130}, TextAnchor::MiddleCenter, true);
    Button* close = IconButton("HideSettingsMenu", panel, CrossSprite(), {730, 440}, 130, Colors::quiet);

    auto* settings = panel->AddComponent<UI::SettingController>();
    Slider* music = nullptr;
    Slider* effects = nullptr;
    Slider* movement = nullptr;
    settings->musicText = SliderRow(panel, "音乐", "musicSlider", "musicText", 250, 1.0f, music);
    settings->soundEffectText =
        SliderRow(panel, "音效", "soundEffectSlider", "soundEffectText", 100, 1.0f, effects);
    settings->movementText =
        SliderRow(panel, "移动速度", "movementSlider", "movementText", -50, 2.0f, movement);
    settings->musicSlider = music;
    settings->soundEffectSlider = effects;
    settings->movementSlider = movement;
    music->onValueChanged.AddListener(settings, &UI::SettingController::GetMusicSliderValueChange);
    effects->onValueChanged.AddListener(settings, &UI::SettingController::GetSoundEffectSliderValueChange);
    movement->onValueChanged.AddListener(settings, &UI::SettingController::GetMovementSliderValueChange);
    // What the player sets is what is heard.
    auto* musicBus = panel->AddComponent<BusVolumeBinding>();
    musicBus->slider = music;
    musicBus->bus = AudioBus::Music;
    auto* effectBus = panel->AddComponent<BusVolumeBinding>();
    effectBus->slider = effects;
    effectBus->bus = AudioBus::Effects;

    Label("FrameLabel", panel, "帧率", 56, Colors::ink, {-540, -200}, {360, 100}, TextAnchor::MiddleLeft,
          true);
    settings->frame30 = TextButton("frame30", panel, "30", {-140, -200}, {230, 120}, 56, Colors::quiet);
    settings->frame60 = TextButton("frame60", panel, "60", {130, -200}, {230, 120}, 56, Colors::quiet);
    settings->frame120 = TextButton("frame120", panel, "90", {400, -200}, {230, 120}, 56, Colors::quiet);
    // The chosen rate shows in the controller's light green; the others plain.
    for (Button* b : {settings->frame30.get(), settings->frame60.get(), settings->frame120.get()})
        b->image()->color = Color::white();
    for (Button* b : {settings->frame30.get(), settings->frame60.get(), settings->frame120.get()})
        if (Text* caption = b->GetComponentInChildren<Text>()) caption->color = Colors::ink;

    Button* askDelete =
        TextButton("ShowSecDelt", panel, "删除存档", {-300, -390}, {460, 140}, 56, Colors::danger);
    Button* askExit =
        TextButton("ShowSecExit", panel, "退出游戏", {300, -390}, {460, 140}, 56, Colors::quiet);
    askDelete->onClick.AddListener(settings, &UI::SettingController::ShowSecDelt);
    askExit->onClick.AddListener(settings, &UI::SettingController::ShowSecExit);

    Button* confirmDelete = nullptr;
    Button* confirmExit = nullptr;
    settings->SecDelPanel =
        Confirmation(canvas, "SecDelPanel", "确定要删除所有存档吗？\n关卡进度和设置都会清空。", "Delete",
                     "删除", Colors::danger, "HideSecDelPanel", confirmDelete);
    settings->SecExitPanel = Confirmation(canvas, "SecExitPanel", "确定要退出游戏吗？", "QuitGame", "退出",
                                          Colors::primary, "HideSecExitPanel", confirmExit);
    confirmDelete->onClick.AddListener(settings, &UI::SettingController::Delete);
    // A fresh start: back to the start screen, where everything is read anew.
    confirmDelete->onClick.AddListener([] { SceneManager::LoadScene("Start"); });
    confirmExit->onClick.AddListener(settings, &UI::SettingController::QuitGame);

    auto* slide = panel->AddComponent<StartAnimation>();
    slide->settingsMenu = Rt(panel);
    if (opener) {
        slide->settingsButton = Rt(opener->gameObject());
        opener->onClick.AddListener(slide, &StartAnimation::ShowSettingsMenu);
    }
    close->onClick.AddListener(slide, &StartAnimation::HideSettingsMenu);
    close->onClick.AddListener(settings, &UI::SettingController::Save);
    return panel;
}
