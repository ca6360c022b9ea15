// "CatBox": a living room with three cameras. Two snack boxes hide where the
// first camera cannot see them well: "snakBox0" behind the sofa, "snakBox1"
// under the coffee table. Camera 1 looks down behind the sofa from the right
// wall, camera 2 in low under the table from the left. A towel hangs on a chair
// ("cloth") on the way behind the sofa and drops when the cat brushes it. The
// camera guide pauses the game on the first visit.
#include "content/SceneKit.h"
#include "content/level/GuidePanel.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/GameManage/LevelMesManage/SnakBoxLevel.h"

namespace {
using namespace RoomKit;

constexpr Vector3 kCatSpot{-1.9f, 0.0f, 0.5f};
constexpr float kCatYaw = 80.0f; // towards the coffee table
constexpr Spot kBehindSofa{1.15f, -1.85f};
constexpr Spot kUnderTable{0.3f, 0.55f}; // under the table's left end
constexpr float kSnackRange = 0.45f;
constexpr float kActivity = 0.1f;

Room BuildLivingRoom() {
    Room room = BuildRoom({.size = {6.0f, 5.0f},
                           .floor = Color::FromBytes(176, 130, 92),
                           .walls = Color::FromBytes(244, 236, 222),
                           .accentColour = Color::FromBytes(214, 196, 170),
                           .hasAccent = true,
                           .accent = Side::Back});
    Window(room, Side::Right, 0.9f, 1.5f);
    Window(room, Side::Back, -1.6f, 1.1f);
    WallDoor(room, Side::Left, -1.3f);
    WallPicture(room, Side::Back, 0.6f, 1.55f, {0.9f, 0.6f}, Color::FromBytes(160, 200, 220));
    WallPicture(room, Side::Back, 1.55f, 1.6f, {0.4f, 0.5f}, Color::FromBytes(244, 200, 150));

    Sofa(room, "Sofa", {0.6f, -0.8f}, 2.1f);
    Rug(room, "Rug", {0.6f, 0.45f}, {2.6f, 1.7f}, Color::FromBytes(226, 206, 176));
    LowTable(room, "CoffeeTable", {0.6f, 0.55f}, {1.1f, 0.6f}, 0.45f);
    Armchair(room, "Armchair", {2.3f, 0.9f, -100}, Color::FromBytes(220, 160, 110));
    FloorLamp(room, "FloorLamp", {-0.75f, -1.0f});
    Bookshelf(room, "Bookshelf", {-2.78f, 0.4f, 90}, {1.2f, 1.5f, 0.34f});
    Cabinet(room, "Sideboard", {1.2f, 2.28f, 180}, {1.4f, 0.6f, 0.4f}, Color::FromBytes(150, 110, 80));
    Plant(room, "Plant", {2.6f, -2.1f}, 1.2f);
    Plant(room, "SmallPlant", {1.6f, 2.28f, 0, 0.6f}, 0.4f);
    Ball(room, "Yarn", {-1.0f, 1.9f}, 0.13f);
    Doll(room, "Teddy", {2.55f, 2.1f, -140});
    return room;
}
} // namespace

void BuildCatBox(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildLivingRoom();
    GameObject* boxes[] = {SnackBox(room, "snakBox0", kBehindSofa, Color::FromBytes(244, 128, 96)),
                           SnackBox(room, "snakBox1", kUnderTable, Color::FromBytes(120, 180, 230))};
    // A chair on the way behind the sofa, a towel over its back.
    Chair(room, "Chair", {-1.05f, -1.75f, 90});
    GameObject* towel = Towel(room, "cloth", {-1.3f, -1.75f, 90}, 0.86f);
    Sunlight({50, -130, 0}); // in through the right-hand window

    GameObject* dot = LevelStage::MakeLaserDot({-1.2f, 0.0f, 1.0f}, false);
    LevelStage::MakeLaser(dot,
                          {// The room from the front right corner, across the cat's way.
                           {{2.4f, 2.3f, 2.3f}, {36.0f, -134.0f, 0}},
                           // Down behind the sofa from the right wall.
                           {{2.75f, 2.2f, -0.1f}, {42.0f, -122.0f, 0}},
                           // Low from the front, in under the coffee table.
                           {{0.0f, 1.0f, 2.4f}, {24.0f, 171.0f, 0}}},
                          60.0f);
    LevelStage::MakeSceneServices();

    // A calmer cat than the default: it waits for the player rather than
    // strolling off into a corner no camera sees well.
    GameObject* cat = LevelStage::PlaceLevelCat(kCatSpot, kCatYaw, canvas, dot, kActivity);
    LevelStage::MakeCelebration();

    auto* level = Place("SnakBoxLevel").Add<SnakBoxLevel>();
    level->cat = cat;
    for (GameObject* box : boxes)
        level->snakBox.push_back(box);
    level->range = kSnackRange;
    level->cloth = towel->transform();
    level->animator = towel->GetComponent<Animator>();

    BuildBeginnerGuide("切换监控画面", {"有些地方从这个角度看不清。\r\n点右下角的箭头按钮切换监控画面，\r\n"
                                        "找到零食盒，再把猫咪引过去吧！",
                                        LevelArt::CameraGuide()});
}

void RegisterCatBoxScene() {
    SceneManager::RegisterScene("CatBox", BuildCatBox);
}
