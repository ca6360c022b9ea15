#include "content/level/LevelStage.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/audio/GameSounds.h"
#include "content/cat/CatTemplate.h"
#include "content/level/ConfettiFall.h"
#include "content/level/LevelArt.h"
#include "content/shell/ShellScene.h"
#include "content/shell/ShellUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/MusicController.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/CameraManage.h"
#include "game/PlayerManage/PlayerManage.h"
#include "game/UIAnimation/Celebrator.h"
#include <string>

namespace LevelStage {

GameObject* MakeCanvas() {
    return ShellUi::MakeCanvas("UICanvas", 0);
}

GameObject* MakeLaserDot(const Vector3& at, bool on) {
    Placed dot = Place("Ray", nullptr, at).Tag("RedDot").Layer("Dot");
    // The player's main object: a saturated red core with a dark rim that keeps
    // it red on the orange cushion, a halo, and a short trail that shows where it
    // is going. At least 2.2% of the view high, so it reads from the far camera.
    auto* look = dot.Add<GlowSprite>();
    look->coreColor = Color(1.0f, 0.04f, 0.03f);
    look->rimColor = Color(0.42f, 0.0f, 0.02f);
    look->haloColor = Color(1.0f, 0.12f, 0.08f);
    look->coreRadius = 0.03f;
    look->haloScale = 2.8f;
    look->minCoreScreenHeight = 0.022f;
    look->trailSeconds = 0.16f;
    look->castShadows = false;
    auto* collider = dot.Add<SphereCollider>();
    collider->SetRadius(0.012f);
    collider->isTrigger = true; // seen, never bumped into
    dot.Active(on);
    return dot;
}

player::CameraManage* MakeLaser(GameObject* dot, const std::vector<CameraPose>& poses, float fieldOfView,
                                Color background) {
    // The drawing camera starts at the first position, so a picture taken of the
    // scene before its first frame shows what the player will see.
    const CameraPose first = poses.empty() ? CameraPose{{0, 1.6f, -2}, {35, 0, 0}} : poses.front();
    auto* camera =
        Place("Main Camera", nullptr, first.position).Tag("MainCamera").Euler(first.euler).Add<Camera>();
    camera->fieldOfView = fieldOfView;
    camera->backgroundColor = background;

    auto* laser = Place("CameraManage").Add<player::CameraManage>();
    // Handed over here: while the scene is built the camera is not yet the main one
    // (the last scene's may still be), so the level asking for it would miss it.
    laser->cam = camera;
    laser->redDot = dot;
    for (size_t i = 0; i < poses.size(); ++i)
        laser->cameras.push_back(
            Place("Camera" + std::to_string(i), nullptr, poses[i].position).Euler(poses[i].euler).Get());
    return laser;
}

void WatchDot(GameObject* cat, GameObject* dot) {
    AddInterest(cat, dot, 10.0f, 10.0f);
}

void AddInterest(GameObject* cat, GameObject* thing, float interest, float focus) {
    auto* brain = cat ? cat->GetComponent<Cat::CatController>() : nullptr;
    Cat::CatAttention* attention = brain ? brain->catAttention.get() : nullptr;
    if (!attention || !thing) return;
    attention->interestedObjects.push_back(
        std::make_shared<Cat::InterestObject>(thing->transform(), interest, focus));
}

GameObject* PlaceLevelCat(const Vector3& at, float yaw, GameObject* canvas, GameObject* dot,
                          float activityLevel) {
    GameObject* cat = PlaceCat(at, yaw, canvas ? canvas->GetComponent<Canvas>() : nullptr);
    if (!cat) return nullptr;
    if (auto* brain = cat->GetComponent<Cat::CatController>()) brain->activityLevel = activityLevel;
    WatchDot(cat, dot);
    return cat;
}

Celebrator* MakeCelebration() {
    GameObject* canvas = ShellUi::MakeCanvas("Celebration", 40);
    GameObject* pieces = ShellUi::Fill("celes", canvas);
    auto* party = pieces->AddComponent<Celebrator>();
    // A fixed pattern, not the game's random source: building a scene must not
    // change what a seeded run draws afterwards.
    uint32_t state = 0x9e3779b9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state % 10000u) / 10000.0f;
    };
    for (int i = 0; i < 36; ++i) {
        const float x = -1250.0f + 2500.0f * next();
        const float y = 60.0f + 260.0f * next();
        const float size = 46.0f + 30.0f * next();
        GameObject* piece =
            ShellUi::Node("Confetti" + std::to_string(i), pieces, {x, y}, {size, size}, {0.5f, 1.0f});
        ShellUi::AddImage(piece, LevelArt::Confetti(i), Color::white());
        auto* fall = piece->AddComponent<ConfettiFall>();
        fall->fallSpeed = 420.0f + 260.0f * next();
        fall->sway = 30.0f + 60.0f * next();
        fall->phase = 6.28f * next();
        fall->spin = (next() < 0.5f ? -1.0f : 1.0f) * (120.0f + 240.0f * next());
        fall->delay = 0.6f * next();
        piece->SetActive(false);
    }
    return party;
}

void MakeSceneServices() {
    if (!SoundEffectManager::Instance) {
        GameObject* effects = GameObject::Create("SoundEffectManager");
        auto* source = effects->AddComponent<AudioSource>();
        source->bus = AudioBus::Effects;
        auto* player = effects->AddComponent<SoundEffectManager>();
        player->audioSource = source;
        player->soundEffectsList = GameSounds::SoundEffects();
    }
    GameObject::Create("SoundEffectInterface")->AddComponent<Audio::SoundEffectInterface>();
    GameObject::Create("MusicController")->AddComponent<MusicController>()->state = 1;
    // The survivor from the menus re-reads the record; without one this copy is it.
    GameObject::Create("PlayerManage")->AddComponent<player::PlayerManage>();
    BuildSaveNotice();
}

} // namespace LevelStage
