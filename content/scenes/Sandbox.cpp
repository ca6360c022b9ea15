// "Sandbox": a small room for trying the cat by hand and in scripts. The cat
// sits at the back, the laser dot lies on the floor in front of it, a cabinet
// and a low shelf (both "High") stand on rugs tagged "Floor" so the cat can
// climb them and jump down again, a squeaky toy mouse is an interest point, and
// a stick and four buttons of the Sandbox's own steer it all.
#include "content/Floorboards.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/art/GameArt.h"
#include "content/audio/GameSounds.h"
#include "content/cat/CatTemplate.h"
#include "content/level/LevelStage.h"
#include "content/scenes/SandboxControls.h"
#include "content/scenes/Scenes.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"
#include "game/Cat/InterestPoint.h"
#include "game/PlayerManage/CameraManage.h"
#include <functional>

namespace {

// A box that stops the cat and the laser and is baked into the navigation mesh.
GameObject* Solid(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                  MaterialPtr look, float roundness = 0.0f) {
    GameObject* go = Place(name, parent, centre).Scale(size).Get();
    go->AddComponent<BoxCollider>();
    if (look) ShowBox(go, std::move(look), roundness);
    return go;
}

// A `size` pixels square picture of the shared art, painted when first drawn.
SpritePtr Art(const char* name, int size, std::function<Bitmap(int)> paint) {
    return ShellArt::Cached(name, size, size, [size, paint = std::move(paint)] { return paint(size); });
}

void BuildRoom(GameObject* environment) {
    // The floor the cat walks on: "block", under the untagged environment root,
    // so a dot on it is not "on the cat".
    MaterialPtr boards = Paint("floorboards", Color::FromBytes(176, 126, 88), 0.3f);
    boards->mainTexture = Floorboards(512, 8);
    boards->textureScale = {3, 3}; // planks 25 cm wide
    Solid("Floor", environment, {0, -0.05f, 0}, {6, 0.1f, 6}, boards)->tag = "block";
    const MaterialPtr wall = Paint("wall", Color::FromBytes(226, 210, 184));
    Solid("WallBack", environment, {0, 1.25f, 3.05f}, {6.2f, 2.5f, 0.1f}, wall);
    Solid("WallLeft", environment, {-3.05f, 1.25f, 0}, {0.1f, 2.5f, 6.2f}, wall);
    Solid("WallRight", environment, {3.05f, 1.25f, 0}, {0.1f, 2.5f, 6.2f}, wall);
    // The room's open side keeps the cat in but lets the laser through.
    Place("WallFront", environment, {0, 0.5f, -3.05f})
        .Scale({6.2f, 1.0f, 0.1f})
        .Layer("SP2Wall")
        .Add<BoxCollider>();

    // Things to climb: each stands on a rug tagged "Floor", where the climb and
    // drop rays look, reaching further out than the rays do.
    const MaterialPtr rug = Paint("rug", Color::FromBytes(214, 196, 160), 0.05f);
    const MaterialPtr blueRug = Paint("rug_blue", Color::FromBytes(126, 150, 176), 0.05f);
    Solid("RugTable", environment, {1.9f, 0.002f, 1.2f}, {2.1f, 0.004f, 2.0f}, blueRug)->tag = "Floor";
    Solid("Table", environment, {2.1f, 0.45f, 1.2f}, {0.9f, 0.9f, 0.8f},
          Paint("walnut", Color::FromBytes(122, 82, 56), 0.45f), 0.03f)
        ->tag = "High";
    Solid("RugShelf", environment, {-1.95f, 0.002f, 1.9f}, {2.0f, 0.004f, 2.1f}, rug)->tag = "Floor";
    Solid("Shelf", environment, {-2.2f, 0.375f, 2.2f}, {1.0f, 0.75f, 0.8f},
          Paint("cabinet", Color::FromBytes(96, 150, 160), 0.35f), 0.03f)
        ->tag = "High";

    // In the way, not to be climbed.
    Solid("BoxSmall", environment, {-2.3f, 0.2f, -0.3f}, {0.4f, 0.4f, 0.4f},
          Paint("cardboard", Color::FromBytes(196, 150, 98)), 0.02f);
    Solid("BoxTall", environment, {2.45f, 0.5f, 2.45f}, {0.5f, 1.0f, 0.5f},
          Paint("tall_cabinet", Color::FromBytes(170, 110, 96), 0.35f), 0.03f);
}

// A toy mouse that squeaks: an interest point that calls every cat in range.
Cat::InterestPoint* BuildToy(GameObject* environment) {
    GameObject* toy = Place("ToyMouse", environment, {-1.7f, 0.035f, -1.5f}).Euler({0, 40, 0}).Get();
    const MaterialPtr felt = Paint("felt", Color::FromBytes(150, 150, 160), 0.1f);
    ShowMesh(Place("body", toy).Scale({0.06f, 0.05f, 0.1f}).Get(), MeshPrimitives::UnitSphere(), felt);
    for (float side : {-1.0f, 1.0f})
        ShowMesh(Place("ear", toy, {0.02f * side, 0.025f, 0.035f}).Scale({0.03f, 0.03f, 0.01f}).Get(),
                 MeshPrimitives::UnitSphere(), Paint("ear_pink", Color::FromBytes(236, 160, 170)));
    ShowMesh(Place("tail", toy, {0, 0, -0.09f}).Euler({80, 0, 0}).Scale({0.006f, 0.05f, 0.006f}).Get(),
             MeshPrimitives::UnitCylinder(), felt);
    return toy->AddComponent<Cat::InterestPoint>();
}

void BuildLight() {
    auto* light = Place("Sun").Euler({50, -30, 0}).Add<Light>();
    light->color = Color::FromBytes(255, 236, 210);
    light->intensity = 1.15f;
    RenderSettings::ambientSkyColor = Color::FromBytes(150, 156, 176);
    RenderSettings::ambientGroundColor = Color::FromBytes(128, 100, 78);
    RenderSettings::shadowStrength = 0.75f;
}

player::CameraManage* BuildLaser(GameObject* dot) {
    // The camera that draws; the laser moves it between the three positions.
    auto* camera =
        Place("Main Camera", nullptr, {0.1f, 1.05f, 0.0f}).Tag("MainCamera").Euler({30, 0, 0}).Add<Camera>();
    camera->fieldOfView = 50.0f;
    camera->backgroundColor = Color::FromBytes(58, 48, 42);

    auto* laser = Place("CameraManage").Add<player::CameraManage>();
    laser->redDot = dot;
    // Close to the cat; over the room from the right; down on the shelf from the left.
    laser->cameras.push_back(Place("Camera0", nullptr, {0.1f, 1.05f, 0.0f}).Euler({30, 0, 0}).Get());
    laser->cameras.push_back(Place("Camera1", nullptr, {2.6f, 2.1f, -2.6f}).Euler({32, -38, 0}).Get());
    laser->cameras.push_back(Place("Camera2", nullptr, {-2.5f, 2.2f, -1.2f}).Euler({36, 42, 0}).Get());
    return laser;
}

// A round button of the HUD's look; its object carries the name a script presses.
Button* HudButton(const std::string& name, GameObject* canvas, SpritePtr icon, Vector2 position) {
    return ShellUi::IconButton(name, canvas, std::move(icon), position, 190.0f, ShellUi::Colors::primary,
                               {1, 0});
}

Canvas* BuildControls(player::CameraManage* laser, Cat::InterestPoint* toy) {
    GameObject* canvas = ShellUi::MakeCanvas("UICanvas", 0);

    GameObject* stickArea = ShellUi::Node("joystick", canvas, {360, 360}, {440, 440}, {0, 0});
    ShellUi::AddImage(stickArea, ShellUi::StickBaseSprite(), Color::white(), true);
    GameObject* knob = ShellUi::Node("handle", stickArea, {0, 0}, {190, 190});
    ShellUi::AddImage(knob, ShellUi::StickKnobSprite(), Color::white());
    auto* stick = stickArea->AddComponent<Joystick>();
    stick->handle = ShellUi::Rt(knob);

    const SpritePtr laserOn = Art("laser_on", 128, [](int size) { return GameArt::LaserIcon(true, size); });
    const SpritePtr laserOff =
        Art("laser_off", 128, [](int size) { return GameArt::LaserIcon(false, size); });
    Button* openDot = HudButton("openDot", canvas, laserOn, {-190, 190});
    Ref<Image> openIcon = openDot->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    openDot->onClick.AddListener([openIcon, laserOn, laserOff] {
        player::CameraManage* manage = player::CameraManage::Instance.get();
        if (!manage) return;
        manage->SetDot(!manage->GetDot());
        if (Image* icon = openIcon.get()) icon->sprite = manage->GetDot() ? laserOn : laserOff;
    });
    HudButton("switchNext", canvas,
              Art("camera_next", 128, [](int size) { return GameArt::CameraArrow(true, size); }), {-190, 420})
        ->onClick.AddListener([] {
            if (player::CameraManage* manage = player::CameraManage::Instance.get())
                manage->ChangeTargetNext();
        });
    HudButton("switchBefore", canvas,
              Art("camera_before", 128, [](int size) { return GameArt::CameraArrow(false, size); }),
              {-420, 190})
        ->onClick.AddListener([] {
            if (player::CameraManage* manage = player::CameraManage::Instance.get())
                manage->ChangeTargetBefore();
        });
    Ref<Cat::InterestPoint> point = toy;
    HudButton(
        "TriggerCatsWithinRange", canvas,
        Art("squeak", 128, [](int size) { return GameArt::StatusPicture(GameArt::StatusListening, size); }),
        {-420, 420})
        ->onClick.AddListener([point] {
            if (Cat::InterestPoint* p = point.get()) p->TriggerCatsWithinRange();
        });

    auto* controls = canvas->AddComponent<SandboxControls>();
    controls->joystick = stick;
    controls->laser = laser;
    return canvas->GetComponent<Canvas>();
}

void BuildSounds() {
    if (!SoundEffectManager::Instance) {
        GameObject* effects = GameObject::Create("SoundEffectManager");
        auto* source = effects->AddComponent<AudioSource>();
        source->bus = AudioBus::Effects;
        auto* player = effects->AddComponent<SoundEffectManager>();
        player->audioSource = source;
        player->soundEffectsList = GameSounds::SoundEffects();
    }
    GameObject::Create("SoundEffectInterface")->AddComponent<Audio::SoundEffectInterface>();
}

void BuildSandbox(Scene&) {
    GameObject* environment = Place("Environment");
    BuildRoom(environment);
    Cat::InterestPoint* toy = BuildToy(environment);
    BuildLight();
    GameObject* dot = LevelStage::MakeLaserDot({0.6f, 0, 1.7f}, true);
    player::CameraManage* laser = BuildLaser(dot);
    Canvas* canvas = BuildControls(laser, toy);
    BuildSounds();
    // Side-on to the first camera, the dot on the floor a metre ahead of it.
    PlaceCat({-0.4f, 0, 1.7f}, 90.0f, canvas);
}
} // namespace

void RegisterSandboxScene() {
    SceneManager::RegisterScene("Sandbox", BuildSandbox);
}
