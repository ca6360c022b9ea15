/*
 * Builds the settings panel and its two confirmation questions and connects their controls. The
 * controls are made first, then passed to one SettingController, which receives slider changes and
 * most button clicks; a StartAnimation moves the panel, and two BusVolumeBindings tie the volume
 * sliders to their audio buses. The questions hang on the canvas and not on the panel, so they do
 * not travel with the slide. Destructive or final actions sit on the confirm buttons, never on the
 * buttons that open a question.
 */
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
    // Cancelling is the same for both questions and is wired here. Confirming differs, so that
    // button goes back through the reference parameter for the caller to connect.
    GameObject* panel = Fill(name, canvas);
    AddImage(panel, nullptr, Colors::dim, true);
    GameObject* card = Node("Card", panel, {0, 0}, {1200, 620});
    Card(card, Colors::card);
    Label("Question", card, question, 60, Colors::ink, {0, 110}, {1040, 260}, TextAnchor::MiddleCenter);
    confirm = TextButton(confirmName, card, confirmCaption, {-250, -170}, {420, 150}, 60, confirmColor);
    Button* cancel = TextButton(cancelName, card, "取消", {250, -170}, {420, 150}, 60, Colors::quiet);
    // The handler tests a Ref instead of holding a bare pointer, so it does nothing if the panel
    // has been destroyed.
    Ref<GameObject> self(panel);
    cancel->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}

Text* SliderRow(GameObject* panel, const std::string& caption, const std::string& sliderName,
                const std::string& textName, float y, float maxValue, Slider*& slider) {
    // The three parts share one height and are spaced to stay apart: caption from -720 to -360,
    // slider from -320 to 400, value from 470 to 670.
    Label(caption + "Label", panel, caption, 56, Colors::ink, {-540, y}, {360, 100}, TextAnchor::MiddleLeft,
          true);
    // The caller needs both the slider and its value label, so the slider leaves through the
    // reference and the label is returned.
    slider = MakeSlider(sliderName, panel, {40, y}, {720, 48}, 0.0f, maxValue, Colors::primary);
    return Label(textName, panel, "1.0", 56, Colors::softInk, {570, y}, {200, 100}, TextAnchor::MiddleCenter);
}
} // namespace

GameObject* BuildSettingsPanel(GameObject* canvas, Button* opener) {
    // Starts at the height the slide treats as hidden, so the panel is out of view until the
    // opener is pressed.
    GameObject* panel = Node("SettingsPanel", canvas, {0, StartAnimation::kHiddenY}, {1640, 1060});
    // The dim travels with the card, so the screen darkens as the panel rises.
    // Tall enough to cover the screen when shown, short enough to stay below it
    // when hidden.
    GameObject* dim = Node("Dim", panel, {0, 0}, {6000, 1400});
    AddImage(dim, nullptr, Color(0.16f, 0.1f, 0.08f, 0.3f), true);
    GameObject* card = Node("Card", panel, {0, 0}, {1640, 1060});
    Card(card, Colors::card);
    Label("Title", panel, "设置", 84, Colors::ink, {0, 430}, {800, 130}, TextAnchor::MiddleCenter, true);
    Button* close = IconButton("HideSettingsMenu", panel, CrossSprite(), {730, 440}, 130, Colors::quiet);

    Slider* music = nullptr;
    Slider* effects = nullptr;
    Slider* movement = nullptr;
    Text* musicText = SliderRow(panel, "音乐", "musicSlider", "musicText", 250, 1.0f, music);
    Text* effectText = SliderRow(panel, "音效", "soundEffectSlider", "soundEffectText", 100, 1.0f, effects);
    // The movement slider runs up to 2, while the two volumes stop at 1.
    Text* movementText = SliderRow(panel, "移动速度", "movementSlider", "movementText", -50, 2.0f, movement);

    Label("FrameLabel", panel, "帧率", 56, Colors::ink, {-540, -200}, {360, 100}, TextAnchor::MiddleLeft,
          true);
    Button* frame30 = TextButton("frame30", panel, "30", {-140, -200}, {230, 120}, 56, Colors::quiet);
    Button* frame60 = TextButton("frame60", panel, "60", {130, -200}, {230, 120}, 56, Colors::quiet);
    Button* frame120 = TextButton("frame120", panel, "90", {400, -200}, {230, 120}, 56, Colors::quiet);
    // The chosen rate shows in the controller's light green, the others white.
    for (Button* b : {frame30, frame60, frame120}) {
        // Replaces the quiet colour given to TextButton above; the captions turn dark to stay
        // readable on white.
        b->GetComponent<Image>()->color = Color::white();
        if (Text* caption = b->GetComponentInChildren<Text>()) caption->color = Colors::ink;
    }
    Button* askDelete =
        TextButton("ShowSecDelt", panel, "删除存档", {-300, -390}, {460, 140}, 56, Colors::danger);
    Button* askExit =
        TextButton("ShowSecExit", panel, "退出游戏", {300, -390}, {460, 140}, 56, Colors::quiet);
    Button* confirmDelete = nullptr;
    Button* confirmExit = nullptr;
    // This call fills confirmDelete, and the next one confirmExit, so their listeners can be added
    // only afterwards.
    GameObject* askDeletePanel =
        Confirmation(canvas, "SecDelPanel", "确定要删除所有存档吗？\n关卡进度和设置都会清空。", "Delete",
                     "删除", Colors::danger, "HideSecDelPanel", confirmDelete);
    GameObject* askExitPanel = Confirmation(canvas, "SecExitPanel", "确定要退出游戏吗？", "QuitGame", "退出",
                                            Colors::primary, "HideSecExitPanel", confirmExit);

    // The controller comes after its controls, so they are all set up when it
    // applies the saved values at creation.
    auto* settings = panel->AddComponent<UI::SettingController>();
    settings->musicSlider = music;
    settings->soundEffectSlider = effects;
    settings->movementSlider = movement;
    settings->musicText = musicText;
    settings->soundEffectText = effectText;
    settings->movementText = movementText;
    settings->frame30 = frame30;
    settings->frame60 = frame60;
    settings->frame120 = frame120;
    settings->SecDelPanel = askDeletePanel;
    settings->SecExitPanel = askExitPanel;
    // Connected after the sliders have their ranges, so building them cannot call into the
    // controller.
    music->onValueChanged.AddListener(settings, &UI::SettingController::GetMusicSliderValueChange);
    effects->onValueChanged.AddListener(settings, &UI::SettingController::GetSoundEffectSliderValueChange);
    movement->onValueChanged.AddListener(settings, &UI::SettingController::GetMovementSliderValueChange);
    // What the player sets is what is heard.
    auto* musicBus = panel->AddComponent<BusVolumeBinding>();
    // A volume slider thus has two followers, the controller and its bus. The movement slider has
    // no binding because it drives no sound.
    musicBus->slider = music;
    musicBus->bus = AudioBus::Music;
    auto* effectBus = panel->AddComponent<BusVolumeBinding>();
    effectBus->slider = effects;
    effectBus->bus = AudioBus::Effects;

    askDelete->onClick.AddListener(settings, &UI::SettingController::ShowSecDelt);
    askExit->onClick.AddListener(settings, &UI::SettingController::ShowSecExit);
    // Registered ahead of the reload below and meant to stay there: the saves must be gone before
    // the start screen reads them again.
    confirmDelete->onClick.AddListener(settings, &UI::SettingController::Delete);
    // A fresh start: back to the start screen, where everything is read anew.
    confirmDelete->onClick.AddListener([] { SceneManager::LoadScene("Start"); });
    confirmExit->onClick.AddListener(settings, &UI::SettingController::QuitGame);

    auto* slide = panel->AddComponent<StartAnimation>();
    slide->settingsMenu = Rt(panel);
    // The opener may be null; the panel is then built in full, but nothing here slides it in.
    if (opener) opener->onClick.AddListener(slide, &StartAnimation::ShowSettingsMenu);
    close->onClick.AddListener(slide, &StartAnimation::HideSettingsMenu);
    // The cross also saves, and it is the only control in this function connected to Save.
    close->onClick.AddListener(settings, &UI::SettingController::Save);
    // Callers can fetch the controller from the returned panel, as the title screen does for its
    // own quit button.
    return panel;
}
