// "SP1": free play in a cosy living room. The feeder by the sofa, a doll on the
// rug, and a door in the right wall to a small reading nook, opened and closed
// by holding the laser dot on the board beside it. No goals: the player plays
// as long as they like and leaves with the display's back button.
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/Feeder.h"
#include "content/level/LevelStage.h"
#include "content/level/WallBoard.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/GameManage/LevelMesManage/Feeder/SP1Level.h"

namespace {
using namespace RoomKit;

constexpr float kDoorAt = -0.6f; // along the right wall

Room BuildLivingRoom() {
    Room room = BuildRoom({.size = {6.0f, 5.0f},
                           .floor = Color::FromBytes(176, 130, 92),
                           .walls = Color::FromBytes(250, 236, 222),
                           .accentColour = Color::FromBytes(240, 200, 180),
                           .hasAccent = true,
                           .accent = Side::Back,
                           .doorways = {{.side = Side::Right, .along = kDoorAt, .width = 0.9f}}});
    Window(room, Side::Back, -1.2f, 1.4f, 0.9f, 1.1f, Color::FromBytes(200, 170, 220));
    Sofa(room, "Sofa", {-1.3f, 1.9f, 180}, 2.0f, Color::FromBytes(214, 150, 130));
    Armchair(room, "Armchair", {-2.4f, -1.6f, 60}, Color::FromBytes(150, 180, 160));
    LowTable(room, "CoffeeTable", {-1.2f, 0.6f}, {1.0f, 0.55f});
    Rug(room, "Rug", {-0.8f, 0.4f}, {2.6f, 1.8f}, Color::FromBytes(244, 220, 170), true);
    Bookshelf(room, "Shelf", {1.2f, -2.3f}, {1.2f, 1.6f, 0.34f});
    FloorLamp(room, "Lamp", {-2.7f, 2.2f});
    Plant(room, "Plant", {2.6f, 2.2f}, 1.1f);
    CatBed(room, "CatBed", {1.9f, 1.6f}, 0.6f);
    // The reading nook behind the door.
    Room nook = BuildRoom({.size = {2.4f, 2.4f},
                           .centre = {4.3f, 0.0f, kDoorAt},
                           .walls = Color::FromBytes(236, 226, 214),
                           .open = {Side::Left}},
                          "Nook");
    Cushion(nook, "NookCushion", {4.4f, kDoorAt}, 0.6f, Color::FromBytes(180, 150, 220));
    Plant(nook, "NookPlant", {5.1f, kDoorAt - 0.8f}, 0.8f);
    return room;
}

void BuildSP1(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildLivingRoom();
    Sunlight({48, 140, 0});

    const Feeder feeder = MakeFeeder(room, {0.2f, -2.05f});
    GameObject* doll = Doll(room, "doll", {0.2f, 0.8f, 20}, Color::FromBytes(230, 170, 120));
    // The door swings into the nook; its board is on the wall beside the doorway.
    GameObject* door = HingedDoor(room, "door", {3.0f, kDoorAt - 0.45f, -90}, 0.9f, 2.1f, 100.0f, false);
    GameObject* board = WallBoard(room, Side::Right, kDoorAt + 0.9f, 1.25f, "panelBoard");

    GameObject* dot = LevelStage::MakeLaserDot({0.0f, 0.0f, 0.0f}, false);
    LevelStage::MakeLaser(
        dot, {{{-1.0f, 2.1f, 2.3f}, {34.0f, 150.0f, 0}}, {{-2.4f, 2.2f, -1.9f}, {32.0f, 110.0f, 0}}}, 60.0f,
        Color::FromBytes(58, 48, 42));
    LevelStage::MakeSceneServices();

    // Facing the door and its board: facing the feeder, two metres off, the cat
    // went there unled the moment the room opened and had its food before any play.
    GameObject* cat = PlaceCat({0.6f, 0.0f, 0.0f}, 100.0f, canvas->GetComponent<Canvas>());
    LevelStage::WatchDot(cat, dot);
    LevelStage::AddInterest(cat, feeder.root, 10.0f, 20.0f);
    LevelStage::AddInterest(cat, doll, 9.0f, 10.0f);
    LevelStage::MakeCelebration();

    auto* level = Place("SP1Level").Add<SP1Level>();
    level->cat = cat;
    level->door = door->GetComponent<Animator>();
    level->panelBoard = board;
    level->redDot = dot;
    level->feeder = feeder.root;
    level->food = feeder.food;
    level->doll = doll;
}
} // namespace

void RegisterSP1Scene() {
    SceneManager::RegisterScene("SP1", BuildSP1);
}
