// "BadCat": a corner of the flat by the washing machine. The litter box
// ("target") stands in the back left corner, the cat's cooling water bed
// ("banOne") in the back right, two water bowls ("banTwo0", "banTwo1") by the
// side walls. All four are things the cat wants: it starts facing the water bed
// and, left alone, goes to relieve itself there. The player catches its eye
// with the laser, leads it to the litter box and switches the laser off so it
// can settle. A towel on a chair ("cloth") on the way drops when it brushes
// past. Camera 0 looks across the way to the litter box, camera 1 across the
// way to the water bed.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/level/AttentionGauge.h"
#include "content/level/GuidePanel.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/GameManage/BeginnerManage/BeginnerGuide.h"
#include "game/GameManage/LevelMesManage/BadCatLevel.h"

namespace {
using namespace RoomKit;

constexpr Vector3 kCatSpot{0.2f, 0.0f, 0.6f};
constexpr float kCatYaw = 150.0f; // looking at the water bed
constexpr float kRange = 0.4f;
// What the cat wants, standing, and how long it can keep at one thing. The
// litter box is registered first, so of equally wanted things in sight it wins.
constexpr float kWant = 9.0f;
constexpr float kFocus = 12.0f;
constexpr float kActivity = 0.1f;

Room BuildCorner() {
    Room room = BuildRoom({.size = {5.0f, 4.5f},
                           .floor = Color::FromBytes(196, 160, 120),
                           .walls = Color::FromBytes(236, 240, 236),
                           .accentColour = Color::FromBytes(200, 222, 226),
                           .hasAccent = true,
                           .accent = Side::Back});
    Window(room, Side::Back, 0.2f, 1.2f);
    WallDoor(room, Side::Right, 0.3f);
    WallPicture(room, Side::Left, -0.2f, 1.5f, {0.5f, 0.6f}, Color::FromBytes(250, 220, 170));

    Cabinet(room, "WashingMachine", {0.05f, -1.9f}, {0.6f, 0.85f, 0.6f}, Color::FromBytes(244, 244, 240));
    Deco("Porthole", room, {0.05f, 0.5f, -1.595f}, {0.34f, 0.34f, 0.02f}, MeshPrimitives::UnitCylinder(),
         Glow("porthole", Color::FromBytes(170, 200, 220), 0.2f))
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    Bookshelf(room, "Shelf", {2.32f, -0.9f, -90}, {1.0f, 1.2f, 0.32f}, Color::FromBytes(214, 180, 140));
    CardboardBox(room, "LaundryBasket", {-2.1f, -0.4f, 20}, {0.45f, 0.35f, 0.35f});
    Plant(room, "Plant", {2.1f, 1.9f}, 1.1f);
    Rug(room, "Rug", {0.0f, 0.5f}, {1.8f, 1.2f}, Color::FromBytes(200, 220, 236), true);
    Ball(room, "Yarn", {-0.9f, 1.6f}, 0.12f);
    Bowl(room, "FoodBowl", {2.2f, 0.55f}, BowlHolds::Food, Color::FromBytes(240, 160, 120));
    return room;
}
} // namespace

void BuildBadCat(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildCorner();
    GameObject* litterBox = LitterBox(room, "target", {-1.8f, -1.55f});
    GameObject* waterBed = WaterBed(room, "banOne", {1.5f, -1.4f, -10});
    GameObject* bowls[] = {Bowl(room, "banTwo0", {1.4f, 0.9f}), Bowl(room, "banTwo1", {-1.95f, 1.05f})};
    // Beside the litter box.
    Chair(room, "Chair", {-1.05f, -1.3f});
    GameObject* towel = Towel(room, "cloth", {-1.05f, -1.53f}, 0.86f, Color::FromBytes(170, 210, 160));
    Sunlight({52, 200, 0});

    GameObject* dot = LevelStage::MakeLaserDot({-0.4f, 0.0f, 0.2f}, false);
    LevelStage::MakeLaser(dot,
                          {// From the front left, across the way to the litter box.
                           {{-1.9f, 2.2f, 2.0f}, {38.0f, 145.0f, 0}},
                           // From the front right, across the way to the water bed.
                           {{2.0f, 2.2f, 2.0f}, {38.0f, -142.0f, 0}}},
                          60.0f);
    LevelStage::MakeSceneServices();

    // It goes for what it wants rather than strolling about.
    GameObject* cat = LevelStage::PlaceLevelCat(kCatSpot, kCatYaw, canvas, dot, kActivity);
    for (GameObject* wanted : {litterBox, waterBed, bowls[0], bowls[1]})
        LevelStage::AddInterest(cat, wanted, kWant, kFocus);
    LevelStage::MakeCelebration();

    RegisterAttentionGaugeTemplate();
    auto* level = Place("BadCatLevel").Add<BadCatLevel>();
    level->cat = cat;
    level->target = litterBox->transform();
    for (GameObject* bowl : bowls)
        level->banTwo.push_back(bowl->transform());
    level->cloth = towel->transform();
    level->animator = towel->GetComponent<Animator>();
    level->banOne = waterBed->transform();
    level->range = kRange;
    level->canvas = canvas->GetComponent<Canvas>();
    level->uiTemplate = Prefabs::Load(AttentionGaugeTemplate::kPath);

    BuildBeginnerGuide("禁止事项", {Level::BeginnerGuide::kPageOneText, LevelArt::BanGuide()},
                       GuidePage{Level::BeginnerGuide::kPageTwoText, LevelArt::QuietGuide()});
}

void RegisterBadCatScene() {
    SceneManager::RegisterScene("BadCat", BuildBadCat);
}
