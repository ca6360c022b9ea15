/*
 * Builds the objects the menu screens share: the backdrop of a menu canvas, and standalone holders
 * for the camera, levels, player record, pictures, music and sound effects. The level catalogue is
 * filled early because the level cards and the list of scenes to bake both come from it.
 * Components are wired by assigning their fields right after they are added.
 */
#include "content/shell/ShellScene.h"
#include "content/audio/GameSounds.h"
#include "content/shell/LevelCatalogue.h"
#include "content/shell/LevelPictures.h"
#include "content/shell/ShellUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/MusicController.h"
#include "game/Audio/MusicManager.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/GameManage/LevelManage/LevelInfo.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/UIManage/ImageCache.h"
#include "game/UIManage/LevelPictureBaker.h"
#include "game/UIManage/SaveNotice.h"

using namespace ShellUi;

void BuildSaveNotice() {
    if (SaveNotice::Instance) return;
    GameObject* canvas = MakeCanvas("SaveNotice", 60);
    // Between the corner buttons of the menus, which stay visible and usable.
    GameObject* banner = Node("SaveNoticeBanner", canvas, {0, 500}, {1800, 140});
    Card(banner, Colors::danger, false);
    // The component sits on the canvas and only the banner below it is hidden, so SaveNotice stays
    // on an active object and can show its panel again.
    auto* notice = canvas->AddComponent<SaveNotice>();
    notice->panel = banner;
    notice->message = Label("SaveNoticeText", banner, "", 52, Color::white(), {0, 0}, {1720, 120},
                            TextAnchor::MiddleCenter, true);
    // Hidden last, once the card and the label exist, so the menu starts without an empty red bar.
    banner->SetActive(false);
}

void BuildMenuBackground(GameObject* canvas) {
    GameObject* background = Fill("Background", canvas);
    AddImage(background, BackgroundSprite(), Color::white());
}

void BuildMenuSurvivors() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = Color::FromBytes(255, 240, 225);

    auto* catalogue = GameObject::Create("LevelInfo")->AddComponent<Level::LevelInfo>();
    catalogue->levels = LevelCatalogue();
    GameObject::Create("PlayerManage")->AddComponent<player::PlayerManage>();
    BuildSaveNotice();

    auto* pictures = GameObject::Create("ImageCache")->AddComponent<ImageCache>();
    FillLevelCards(*pictures, catalogue->levels);
    // The baker gets its own list of level numbers and names, in catalogue order. It is moved into
    // the request, so scenes must not be read afterwards.
    std::vector<std::pair<int, std::string>> scenes;
    for (const Level::LevelPtr& l : catalogue->levels)
        scenes.emplace_back(l->level, l->levelName);
    LevelPictureBaker::Request(std::move(scenes));

    GameObject* music = GameObject::Create("MusicManager");
    auto* musicSource = music->AddComponent<AudioSource>();
    // Music and effects have separate sources on separate buses, so neither shares a source or a
    // bus with the other.
    musicSource->bus = AudioBus::Music;
    auto* player = music->AddComponent<MusicManager>();
    player->audioSource = musicSource;
    player->musicList = GameSounds::Music();
    GameObject::Create("MusicController")->AddComponent<MusicController>()->state = 0;

    GameObject* effects = GameObject::Create("SoundEffectManager");
    auto* effectSource = effects->AddComponent<AudioSource>();
    effectSource->bus = AudioBus::Effects;
    auto* effectPlayer = effects->AddComponent<SoundEffectManager>();
    effectPlayer->audioSource = effectSource;
    effectPlayer->soundEffectsList = GameSounds::SoundEffects();
    GameObject::Create("SoundEffectInterface")->AddComponent<Audio::SoundEffectInterface>();
}
