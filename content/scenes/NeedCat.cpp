// "NeedCat": the first level, a small bedroom. The cat waits in the middle of the
// room in front of the bed; a round cushion ("target") lies two metres away on
// the rug. Camera 0 looks in from the door across both, camera 1 over the cat's
// shoulder from beside the wardrobe. The laser starts switched off and the guide
// page explains the button and the stick.
#include "content/Floorboards.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/AttentionGauge.h"
#include "content/level/GuidePanel.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelStage.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/GameManage/LevelMesManage/TutorialLevel.h"

namespace {

// Where IdleStateForLevel1 keeps the cat; the room is built around it.
constexpr Vector3 kCatSpot{-0.219f, 0.0f, -1.09f};
constexpr Vector3 kCushion{0.85f, 0.0f, 0.6f};
constexpr float kCushionRange = 0.35f;

// A box that stops the cat and the laser and is baked into the navigation mesh.
GameObject* Solid(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                  MaterialPtr look, float roundness = 0.0f) {
    GameObject* go = Place(name, parent, centre).Scale(size).Get();
    go->AddComponent<BoxCollider>();
    if (look) ShowBox(go, std::move(look), roundness);
    return go;
}

// Only to look at: no collider, so it neither blocks the cat nor the laser.
GameObject* Deco(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                 MeshPtr mesh, MaterialPtr look) {
    GameObject* go = Place(name, parent, centre).Scale(size).Get();
    ShowMesh(go, std::move(mesh), std::move(look));
    return go;
}

MaterialPtr Glow(const std::string& name, Color colour, float intensity) {
    MaterialPtr m = Paint(name, colour);
    m->emissiveColor = colour;
    m->emissiveIntensity = intensity;
    return m;
}

void BuildShell(GameObject* room) {
    // The floor the cat walks on: "block", under the untagged environment root,
    // so a dot on it is not "on the cat".
    MaterialPtr boards = Paint("floorboards", Color::FromBytes(186, 138, 98), 0.3f);
    boards->mainTexture = Floorboards(512, 8);
    boards->textureScale = {2.6f, 2.6f};
    Solid("Floor", room, {0, -0.05f, 0}, {5.2f, 0.1f, 5.2f}, boards)->tag = "block";

    const MaterialPtr wall = Paint("wall", Color::FromBytes(240, 232, 218));
    const MaterialPtr accent = Paint("wall_accent", Color::FromBytes(196, 214, 206));
    const MaterialPtr skirting = Paint("skirting", Color::FromBytes(250, 246, 238));
    Solid("WallBack", room, {0, 1.3f, -2.55f}, {5.2f, 2.6f, 0.1f}, accent);
    Solid("WallLeft", room, {-2.55f, 1.3f, 0}, {0.1f, 2.6f, 5.2f}, wall);
    Solid("WallRight", room, {2.55f, 1.3f, 0}, {0.1f, 2.6f, 5.2f}, wall);
    Solid("WallFront", room, {0, 1.3f, 2.55f}, {5.2f, 2.6f, 0.1f}, wall);
    Deco("SkirtingBack", room, {0, 0.05f, -2.49f}, {5.0f, 0.1f, 0.02f}, MeshPrimitives::UnitCube(), skirting);
    Deco("SkirtingLeft", room, {-2.49f, 0.05f, 0}, {0.02f, 0.1f, 5.0f}, MeshPrimitives::UnitCube(), skirting);
    Deco("SkirtingRight", room, {2.49f, 0.05f, 0}, {0.02f, 0.1f, 5.0f}, MeshPrimitives::UnitCube(), skirting);
    Deco("SkirtingFront", room, {0, 0.05f, 2.49f}, {5.0f, 0.1f, 0.02f}, MeshPrimitives::UnitCube(), skirting);

    // A window with the afternoon behind it, and curtains.
    const MaterialPtr frame = Paint("window_frame", Color::FromBytes(250, 248, 240), 0.4f);
    Deco("WindowFrame", room, {-2.48f, 1.5f, 0.75f}, {0.04f, 1.0f, 1.3f}, MeshPrimitives::UnitCube(), frame);
    Deco("WindowSky", room, {-2.46f, 1.5f, 0.75f}, {0.02f, 0.86f, 1.16f}, MeshPrimitives::UnitCube(),
         Glow("sky", Color::FromBytes(214, 236, 250), 1.1f));
    Deco("WindowBar", room, {-2.45f, 1.5f, 0.75f}, {0.02f, 0.86f, 0.04f}, MeshPrimitives::UnitCube(), frame);
    const MaterialPtr curtain = Paint("curtain", Color::FromBytes(240, 178, 150), 0.05f);
    Deco("CurtainFront", room, {-2.42f, 1.45f, 1.55f}, {0.05f, 1.3f, 0.34f},
         MeshPrimitives::RoundedUnitBox({0.05f, 1.3f, 0.34f}, 0.02f), curtain);
    Deco("CurtainBack", room, {-2.42f, 1.45f, -0.05f}, {0.05f, 1.3f, 0.34f},
         MeshPrimitives::RoundedUnitBox({0.05f, 1.3f, 0.34f}, 0.02f), curtain);

    // The door in the front wall, and a poster beside it.
    Deco("Door", room, {-0.7f, 1.0f, 2.485f}, {0.9f, 2.0f, 0.04f}, MeshPrimitives::UnitCube(),
         Paint("door", Color::FromBytes(250, 246, 238), 0.3f));
    Deco("DoorPanel", room, {-0.7f, 1.35f, 2.46f}, {0.66f, 0.8f, 0.02f}, MeshPrimitives::UnitCube(),
         Paint("door_panel", Color::FromBytes(236, 228, 214), 0.3f));
    Deco("DoorKnob", room, {-1.05f, 0.95f, 2.45f}, {0.06f, 0.06f, 0.06f}, MeshPrimitives::UnitSphere(),
         Paint("door_knob", Color::FromBytes(214, 170, 90), 0.6f));
    Deco("Poster", room, {0.9f, 1.5f, 2.485f}, {0.6f, 0.8f, 0.02f}, MeshPrimitives::UnitCube(),
         Paint("poster", Color::FromBytes(130, 190, 232)));
    Deco("PosterMoon", room, {0.9f, 1.62f, 2.47f}, {0.22f, 0.01f, 0.22f}, MeshPrimitives::UnitCylinder(),
         Paint("poster_moon", Color::FromBytes(255, 230, 150)))
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});

    // Pictures on the back wall.
    Deco("PictureFrame", room, {-0.45f, 1.55f, -2.49f}, {0.7f, 0.5f, 0.03f}, MeshPrimitives::UnitCube(),
         Paint("picture_frame", Color::FromBytes(122, 86, 60)));
    Deco("Picture", room, {-0.45f, 1.55f, -2.47f}, {0.6f, 0.4f, 0.02f}, MeshPrimitives::UnitCube(),
         Paint("picture", Color::FromBytes(250, 214, 150)));
    Deco("PictureSun", room, {-0.3f, 1.62f, -2.455f}, {0.12f, 0.12f, 0.01f}, MeshPrimitives::UnitCylinder(),
         Paint("picture_sun", Color::FromBytes(240, 130, 80)))
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
}

void BuildFurniture(GameObject* room) {
    const MaterialPtr oak = Paint("oak", Color::FromBytes(196, 150, 104), 0.35f);
    const MaterialPtr walnut = Paint("walnut", Color::FromBytes(126, 88, 62), 0.4f);
    const MaterialPtr linen = Paint("linen", Color::FromBytes(248, 246, 240), 0.1f);
    const MaterialPtr blanket = Paint("blanket", Color::FromBytes(132, 168, 196), 0.08f);

    // The bed in the back right corner.
    Solid("BedFrame", room, {1.72f, 0.18f, -1.45f}, {1.46f, 0.36f, 2.0f}, walnut, 0.03f);
    Solid("Headboard", room, {1.72f, 0.55f, -2.44f}, {1.5f, 1.1f, 0.08f}, walnut, 0.03f);
    Deco("Mattress", room, {1.72f, 0.43f, -1.47f}, {1.38f, 0.16f, 1.9f},
         MeshPrimitives::RoundedUnitBox({1.38f, 0.16f, 1.9f}, 0.06f), linen);
    Deco("Blanket", room, {1.72f, 0.52f, -1.05f}, {1.44f, 0.06f, 1.2f},
         MeshPrimitives::RoundedUnitBox({1.44f, 0.06f, 1.2f}, 0.03f), blanket);
    Deco("Pillow", room, {1.72f, 0.57f, -2.12f}, {0.9f, 0.13f, 0.38f},
         MeshPrimitives::RoundedUnitBox({0.9f, 0.13f, 0.38f}, 0.06f), linen);

    // The nightstand with its lamp.
    Solid("Nightstand", room, {0.68f, 0.26f, -2.22f}, {0.48f, 0.52f, 0.44f}, oak, 0.02f);
    Deco("LampFoot", room, {0.68f, 0.6f, -2.22f}, {0.1f, 0.16f, 0.1f}, MeshPrimitives::UnitCylinder(),
         Paint("lamp_foot", Color::FromBytes(236, 226, 210)));
    Deco("LampShade", room, {0.68f, 0.76f, -2.22f}, {0.26f, 0.18f, 0.26f}, MeshPrimitives::UnitCylinder(),
         Glow("lamp_shade", Color::FromBytes(255, 222, 170), 0.9f));

    // The wardrobe against the left wall.
    Solid("Wardrobe", room, {-2.18f, 0.95f, -1.75f}, {0.56f, 1.9f, 1.2f}, oak, 0.02f);
    Deco("WardrobeSeam", room, {-1.895f, 0.95f, -1.75f}, {0.01f, 1.8f, 0.012f}, MeshPrimitives::UnitCube(),
         walnut);
    for (float z : {-1.85f, -1.65f})
        Deco("WardrobeKnob", room, {-1.88f, 0.95f, z}, {0.03f, 0.03f, 0.03f}, MeshPrimitives::UnitSphere(),
             walnut);

    // A low shelf under the window with books and a plant.
    Solid("Shelf", room, {-2.3f, 0.4f, 0.75f}, {0.36f, 0.8f, 1.3f}, oak, 0.02f);
    const Color bookColours[] = {Color::FromBytes(232, 112, 96), Color::FromBytes(96, 150, 186),
                                 Color::FromBytes(244, 196, 96), Color::FromBytes(126, 176, 130),
                                 Color::FromBytes(186, 140, 200)};
    for (int i = 0; i < 5; ++i) {
        const float h = 0.2f + 0.03f * static_cast<float>(i % 3);
        Deco("Book", room, {-2.3f, 0.8f + h * 0.5f, 0.32f + 0.07f * static_cast<float>(i)}, {0.24f, h, 0.05f},
             MeshPrimitives::UnitCube(), Paint("book", bookColours[i]));
    }
    Deco("PlantPot", room, {-2.3f, 0.88f, 1.2f}, {0.18f, 0.16f, 0.18f}, MeshPrimitives::UnitCylinder(),
         Paint("pot", Color::FromBytes(210, 120, 90)));
    const MaterialPtr leaves = Paint("leaves", Color::FromBytes(104, 166, 104), 0.2f);
    Deco("PlantLeaves", room, {-2.3f, 1.06f, 1.2f}, {0.3f, 0.26f, 0.3f}, MeshPrimitives::UnitSphere(),
         leaves);

    // A tall plant in the front left corner.
    Solid("FloorPot", room, {-2.1f, 0.18f, 2.1f}, {0.34f, 0.36f, 0.34f},
          Paint("floor_pot", Color::FromBytes(236, 226, 210)));
    Deco("FloorLeaves", room, {-2.1f, 0.75f, 2.1f}, {0.6f, 0.8f, 0.6f}, MeshPrimitives::UnitSphere(), leaves);

    // A rug for the middle of the room, and a ball of yarn left on it.
    Deco("Rug", room, {0.35f, 0.003f, 0.15f}, {2.6f, 0.006f, 1.9f},
         MeshPrimitives::RoundedUnitBox({2.6f, 0.006f, 1.9f}, 0.002f),
         Paint("rug", Color::FromBytes(240, 214, 196), 0.05f));
    Deco("Yarn", room, {-1.35f, 0.07f, 1.25f}, {0.14f, 0.14f, 0.14f}, MeshPrimitives::UnitSphere(),
         Paint("yarn", Color::FromBytes(226, 120, 150), 0.1f));
}

// The spot to reach: a round cushion on the rug. The rule measures from the
// object itself, which lies on the floor at the cushion's centre.
GameObject* BuildCushion(GameObject* room) {
    GameObject* target = Place("target", room, kCushion).Get();
    Deco("Piping", target, {0, 0.03f, 0}, {0.64f, 0.06f, 0.64f}, MeshPrimitives::UnitCylinder(),
         Paint("cushion_piping", Color::FromBytes(214, 110, 70), 0.1f));
    Deco("Cushion", target, {0, 0.05f, 0}, {0.58f, 0.06f, 0.58f}, MeshPrimitives::UnitCylinder(),
         Paint("cushion", Color::FromBytes(252, 170, 112), 0.1f));
    Deco("Button", target, {0, 0.082f, 0}, {0.05f, 0.012f, 0.05f}, MeshPrimitives::UnitCylinder(),
         Paint("cushion_button", Color::FromBytes(214, 110, 70)));
    return target;
}

void BuildLight() {
    auto* light = Place("Sun").Euler({48, 120, 0}).Add<Light>(); // in through the window
    light->color = Color::FromBytes(255, 236, 212);
    light->intensity = 1.1f;
    RenderSettings::ambientSkyColor = Color::FromBytes(160, 164, 182);
    RenderSettings::ambientGroundColor = Color::FromBytes(136, 108, 86);
    RenderSettings::shadowStrength = 0.7f;
}

void BuildNeedCat(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    GameObject* room = Place("Environment");
    BuildShell(room);
    BuildFurniture(room);
    GameObject* target = BuildCushion(room);
    BuildLight();

    GameObject* dot = LevelStage::MakeLaserDot({0.3f, 0.0f, -0.2f}, false);
    // From the door across the room; over the cat's shoulder from beside the wardrobe.
    LevelStage::MakeLaser(
        dot, {{{1.15f, 1.65f, 1.75f}, {37.0f, -157.0f, 0}}, {{-1.3f, 1.8f, -1.9f}, {30.0f, 41.0f, 0}}}, 60.0f,
        Color::FromBytes(58, 48, 42));
    LevelStage::MakeSceneServices();

    auto* screen = canvas->GetComponent<Canvas>();
    GameObject* cat = PlaceCat(kCatSpot, 0.0f, screen);
    LevelStage::WatchDot(cat, dot);
    LevelStage::MakeCelebration();

    RegisterAttentionGaugeTemplate();
    auto* level = Place("TutorialLevel").Add<Level::TutorialLevel>();
    level->cat = cat;
    level->target = target->transform();
    level->range = kCushionRange;
    level->canvas = screen;
    level->uiTemplate = Prefabs::Load(AttentionGaugeTemplate::kPath);

    BuildBeginnerGuide("用激光和猫咪打个招呼",
                       {"点右下角的激光按钮打开激光，\r\n再用左下角的摇杆移动小红点。\r\n"
                        "把猫咪引到软垫上，\r\n再让它盯着红点看一会儿吧！",
                        LevelArt::LaserGuide()});
}
} // namespace

void RegisterNeedCatScene() {
    SceneManager::RegisterScene("NeedCat", BuildNeedCat);
}
