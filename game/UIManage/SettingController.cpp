#include "game/UIManage/SettingController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/SaveManage/SaveManage.h"
#include <cmath>
#include <cstdio>

namespace UI {
namespace {
// The rates the game offers; anything else in a file (a record written before
// the settings ever ran holds 0) would stop or race the frame loop.
bool IsOfferedRate(int rate) {
    return rate == 30 || rate == 60 || rate == 90 || rate == 120;
}
} // namespace

void SettingController::Awake() {
    FindPlayerManage();
    InitValueChange();
    if (frame30) frame30->onClick.AddListener(this, &SettingController::SetFrameRate30);
    if (frame60) frame60->onClick.AddListener(this, &SettingController::SetFrameRate60);
    if (frame120) frame120->onClick.AddListener(this, &SettingController::SetFrameRate120);
    FindPlayerManage();
}

void SettingController::FindPlayerManage() {
    // The surviving owner holds the record in use; one authored with this scene
    // stands in only until it has taken over (the very first start).
    if (player::PlayerManage::instance)
        playerManage = player::PlayerManage::instance.get();
    else if (!playerManage)
        playerManage = FindObjectOfType<player::PlayerManage>();
}

std::string SettingController::FormatValue(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    // -0.04 rounds to "-0.0"; the slider never means a negative nothing.
    if (std::string(buffer) == "-0.0") return "0.0";
    return buffer;
}

void SettingController::InitValueChange() {
    if (Save::SaveManage::FileExsit(PLAYER_FILE_NAME)) {
        LoadFromJson();
        return;
    }
    if (musicSlider) musicSlider->SetValue(player::kFirstVolume);
    if (soundEffectSlider) soundEffectSlider->SetValue(player::kFirstVolume);
    if (movementSlider) movementSlider->SetValue(player::kFirstMoveSpeed);
    Time::targetFrameRate = player::kFirstFrameRate;
    frameNum = Time::targetFrameRate;
    SetButtonColor();
    SaveSetting();
}

void SettingController::LoadFromJson() {
    auto loaded = Save::SaveManage::LoadFromJson<player::Player>(PLAYER_FILE_NAME);
    if (!loaded) return;
    if (musicSlider) musicSlider->SetValue(loaded->musicVolum);
    if (soundEffectSlider) soundEffectSlider->SetValue(loaded->soundVolum);
    if (movementSlider) movementSlider->SetValue(loaded->moveSpeed);
    frameNum = IsOfferedRate(loaded->frameNum) ? loaded->frameNum : player::kFirstFrameRate;
    GetMusicSliderValueChange();
    GetSoundEffectSliderValueChange();
    GetMovementSliderValueChange();
    Time::targetFrameRate = frameNum;
    SetButtonColor();
    if (playerManage && movementSlider) playerManage->player.moveSpeed = movementSlider->value();
}

void SettingController::Tint(Button* button, const Color& color) {
    if (!button) return;
    // At creation the button may not have picked its graphic yet.
    Graphic* graphic = button->targetGraphic() ? button->targetGraphic() : button->GetComponent<Graphic>();
    if (graphic) graphic->color = color;
}

void SettingController::SetButtonColor() {
    if (frameNum == 30) Tint(frame30, selectedColor);
    if (frameNum == 60) Tint(frame60, selectedColor);
    // The third button sets 90 (see SetFrameRate120); it shows as chosen for that
    // rate too, or a player who picked it would see no choice at all.
    if (frameNum == 120 || frameNum == 90) Tint(frame120, selectedColor);
}

player::Player* SettingController::RefashPlayer() {
    if (!playerManage) return nullptr;
    player::Player& p = playerManage->player;
    if (soundEffectSlider) p.soundVolum = soundEffectSlider->value();
    if (musicSlider) p.musicVolum = musicSlider->value();
    p.frameNum = frameNum;
    if (movementSlider) p.moveSpeed = movementSlider->value();
    return &p;
}

void SettingController::SaveSetting() {
    if (player::Player* p = RefashPlayer()) Save::SaveManage::SaveByJson(PLAYER_FILE_NAME, *p);
}

void SettingController::Save() {
    SaveSetting();
    if (playerManage && movementSlider) playerManage->player.moveSpeed = movementSlider->value();
}

void SettingController::GetMusicSliderValueChange() {
    if (musicSlider && musicText) musicText->text = FormatValue(musicSlider->value());
}

void SettingController::GetSoundEffectSliderValueChange() {
    if (soundEffectSlider && soundEffectText) soundEffectText->text = FormatValue(soundEffectSlider->value());
}

void SettingController::GetMovementSliderValueChange() {
    if (!movementSlider) return;
    if (movementSlider->value() == 0.0f) movementSlider->SetValue(0.1f);
    if (movementText) movementText->text = FormatValue(movementSlider->value());
    if (playerManage) playerManage->player.moveSpeed = movementSlider->value();
}

void SettingController::SetFrameRate(int rate, Button* selected) {
    Time::targetFrameRate = rate;
    frameNum = Time::targetFrameRate;
    for (Button* b : {frame30.get(), frame60.get(), frame120.get()})
        Tint(b, b == selected ? selectedColor : normalColor);
}

void SettingController::SetFrameRate30() {
    SetFrameRate(30, frame30);
}

void SettingController::SetFrameRate60() {
    SetFrameRate(60, frame60);
}

void SettingController::SetFrameRate120() {
    SetFrameRate(90, frame120);
}

void SettingController::ShowSecExit() {
    if (SecExitPanel) SecExitPanel->SetActive(true);
}

void SettingController::ShowSecDelt() {
    if (SecDelPanel) SecDelPanel->SetActive(true);
}

void SettingController::Delete() {
    // Starting over leaves nothing behind: no damaged copy, no temporary file.
    for (const std::string& name : {PLAYER_FILE_NAME, LEVEL_FILE_NAME, BUIILD_FILE_NAME})
        Save::SaveManage::DeleteWithCopies(name);
    // The records in memory would be written straight back by the next screen
    // (the level list saves its catalogue, the player owner its record), undoing
    // the deletion; they go back to their first-start state with the files.
    if (player::PlayerManage* owner = player::PlayerManage::instance) {
        owner->player = player::Player{};
        owner->RefashAchievement();
        owner->RefashMoney();
    }
    if (Level::LevelInfo::instance) Level::LevelInfo::instance->ResetToAuthored();
}

void SettingController::QuitGame() {
    Application::Quit();
}

} // namespace UI
