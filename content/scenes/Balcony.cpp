// "Balcony": the cat starts outside on the balcony, in front of the closed
// glass door; its bed ("home") is inside. Beside the door on the inside wall two
// buttons take turns: "CloseBtn" (shown while the door is closed, green) opens
// it, "OpenBtn" (shown while it is open, orange) closes it; the dot held on the
// shown one for a second works it, though not in the first five seconds.
// Camera 0 looks from the room at the door, the buttons and the bed; camera 1
// from the balcony's corner.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/level/LevelStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "game/GameManage/LevelMesManage/BalconyLevel.h"
#include "game/GameManage/LevelMesManage/DoorController.h"

namespace {
using namespace RoomKit;

constexpr Vector3 kCatSpot{0.55f, 0.0f, -2.75f};
constexpr float kCatYaw = 20.0f; // at the door, looking in
constexpr Spot kHome{-0.9f, -0.6f};
constexpr Doorway kDoorway{.side = Side::Back, .along = 0.6f, .width = 0.9f, .height = 2.1f};
constexpr Vector3 kButtons{1.45f, 1.1f, -1.97f}; // on the inside wall beside the door
constexpr float kActivity = 0.1f;

Room BuildInside() {
    Room room = BuildRoom({.size = {5.0f, 4.0f},
                           .floor = Color::FromBytes(190, 146, 104),
                           .walls = Color::FromBytes(246, 238, 226),
                           .accentColour = Color::FromBytes(224, 206, 190),
                           .hasAccent = true,
                           .accent = Side::Right,
                           .doorways = {kDoorway}});
    Window(room, Side::Back, -1.3f, 1.2f);
    WallDoor(room, Side::Left, 0.9f);
    WallPicture(room, Side::Right, -0.4f, 1.5f, {0.8f, 0.55f}, Color::FromBytes(170, 206, 180));
    Sofa(room, "Sofa", {1.8f, 0.6f, -90}, 1.8f, Color::FromBytes(206, 140, 120));
    LowTable(room, "SideTable", {1.85f, -0.9f}, {0.5f, 0.5f}, 0.5f);
    Bookshelf(room, "Bookshelf", {-2.32f, -0.9f, 90}, {1.1f, 1.5f, 0.32f});
    Plant(room, "Plant", {-2.1f, 1.6f}, 1.1f);
    Rug(room, "Rug", {-0.4f, 0.2f}, {2.2f, 1.6f}, Color::FromBytes(236, 214, 170));
    Ball(room, "Yarn", {-1.6f, 1.2f}, 0.12f);
    return room;
}

Room BuildBalcony() {
    Room balcony = BuildRoom({.size = {5.0f, 1.6f},
                              .centre = {0, 0, -2.9f},
                              .floor = Color::FromBytes(170, 170, 176),
                              .open = {Side::Front, Side::Back, Side::Left, Side::Right}},
                             "Balcony");
    Railing(balcony, "RailingBack", {0, -0.8f}, 5.2f);
    Railing(balcony, "RailingLeft", {-2.55f, 0, 90}, 1.6f);
    Railing(balcony, "RailingRight", {2.55f, 0, 90}, 1.6f);
    Plant(balcony, "BalconyPlant", {-2.1f, -0.4f}, 0.8f);
    Plant(balcony, "BalconyFlowers", {2.1f, -0.45f}, 0.6f);
    Chair(balcony, "BalconyChair", {1.6f, -0.2f, -30}, Color::FromBytes(230, 230, 226));
    return balcony;
}

// A round button on a small plate; its object is the trigger the dot rests in.
GameObject* DoorButton(const std::string& name, GameObject* parent, Color colour) {
    GameObject* button = Place(name, parent, kButtons).Get();
    auto* volume = button->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->SetSize({0.26f, 0.26f, 0.08f});
    Deco("Face", button, {0, 0, 0.02f}, {0.2f, 0.03f, 0.2f}, MeshPrimitives::UnitCylinder(),
         Glow(name, colour, 0.5f))
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    return button;
}
} // namespace

void BuildBalconyScene(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room inside = BuildInside();
    BuildBalcony();
    GameObject* home = CatBed(inside, "home", kHome, 0.6f);
    // The door's hinge at the doorway's left edge; it swings into the room.
    GameObject* door = HingedDoor(inside, "door", {kDoorway.along - kDoorway.width * 0.5f, -2.05f, 0},
                                  kDoorway.width, kDoorway.height, -100.0f);
    Deco("ButtonPlate", inside, kButtons + Vector3(0, 0, -0.01f), {0.34f, 0.34f, 0.02f},
         MeshPrimitives::RoundedUnitBox({0.34f, 0.34f, 0.02f}, 0.02f),
         Paint("button_plate", Color::FromBytes(250, 248, 240), 0.4f));
    GameObject* open = DoorButton("OpenBtn", inside, Color::FromBytes(244, 140, 80));
    GameObject* close = DoorButton("CloseBtn", inside, Color::FromBytes(110, 200, 120));
    Sunlight({46, 160, 0}); // in from the balcony

    GameObject* dot = LevelStage::MakeLaserDot({0.2f, 0.0f, 0.2f}, false);
    LevelStage::MakeLaser(dot,
                          {// From the room: the door, the buttons and the bed.
                           {{0.4f, 2.2f, 1.9f}, {28.0f, 180.0f, 0}},
                           // From the balcony's corner, along the house wall.
                           {{-2.3f, 1.8f, -3.55f}, {30.0f, 62.0f, 0}}},
                          60.0f);
    LevelStage::MakeSceneServices();

    GameObject* cat = LevelStage::PlaceLevelCat(kCatSpot, kCatYaw, canvas, dot, kActivity);
    LevelStage::MakeCelebration();

    auto* level = Place("BalconyLevel").Add<BalconyLevel>();
    level->cat = cat;
    level->door = door->GetComponent<Animator>();
    level->home = home;
    for (GameObject* button : {open, close}) {
        auto* controller = button->AddComponent<DoorController>();
        controller->redDot = dot;
        controller->levelRequirements = level;
        controller->OpenBtn = open;
        controller->CloseBtn = close;
    }
    open->SetActive(false); // the door starts closed
}

void RegisterBalconyScene() {
    SceneManager::RegisterScene("Balcony", BuildBalconyScene);
}
