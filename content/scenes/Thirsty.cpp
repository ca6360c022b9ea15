// "Thirsty": a kitchen. The feeder stands by the back wall with its empty bowl;
// two dolls lie about, and a third in the far corner by the window hides a
// camera whose view is the second camera, jammed by interference until the
// cat finds the doll. Camera 0 looks in from beside the doorway, camera 2 from
// above the counter.
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/CameraArt.h"
#include "content/level/Feeder.h"
#include "content/level/LevelStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "content/shell/ShellUi.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManage/LevelMesManage/Feeder/ThirstyLevel.h"
#include "game/PlayerManage/CameraManage.h"

namespace {
using namespace RoomKit;

Room BuildKitchen() {
    Room room = BuildRoom({.size = {6.0f, 5.0f},
                           .floor = Color::FromBytes(214, 196, 170),
                           .walls = Color::FromBytes(246, 242, 232),
                           .accentColour = Color::FromBytes(186, 220, 214),
                           .hasAccent = true,
                           .accent = Side::Back});
    Window(room, Side::Left, -0.6f, 1.4f, 1.0f, 0.9f, Color::FromBytes(250, 220, 150));
    WallDoor(room, Side::Front, 1.6f);
    // The counter along the back and right walls, a tall cupboard in the corner.
    const Color white = Color::FromBytes(250, 248, 244), wood = Color::FromBytes(196, 160, 120);
    Cabinet(room, "Counter", {-1.4f, -2.2f}, {2.6f, 0.9f, 0.6f}, white);
    Cabinet(room, "CounterSide", {2.7f, -0.6f, -90}, {2.2f, 0.9f, 0.6f}, white);
    Cabinet(room, "Cupboard", {2.55f, -2.15f}, {0.9f, 2.0f, 0.7f}, wood);
    Table(room, "KitchenTable", {1.7f, 1.6f}, {1.2f, 0.8f}, 0.75f, wood);
    Chair(room, "ChairLeft", {0.85f, 1.6f, 90});
    Chair(room, "ChairBack", {1.7f, 0.95f, 0});
    Rug(room, "Mat", {-0.4f, -0.9f}, {1.4f, 0.8f}, Color::FromBytes(236, 180, 150));
    Plant(room, "Plant", {-2.65f, 2.1f}, 1.0f);
    return room;
}

void BuildThirsty(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildKitchen();
    Sunlight({42, 60, 0});

    // The feeder against the back wall between the counter and the cupboard.
    const Feeder feeder = MakeFeeder(room, {1.2f, -2.05f});
    GameObject* doll0 = Doll(room, "dolls0", {-1.6f, 1.6f, 30}, Color::FromBytes(240, 200, 140));
    GameObject* doll1 = Doll(room, "dolls1", {0.4f, 2.1f, -40}, Color::FromBytes(200, 170, 230));
    // The doll with the camera sits on the floor in the far corner by the window,
    // half behind the plant: the cat has to be brought there to find it.
    GameObject* spy = Doll(room, "monitoringDoll", {-2.65f, 1.45f, 90}, Color::FromBytes(150, 200, 230));

    GameObject* dot = LevelStage::MakeLaserDot({0.0f, 0.0f, 0.0f}, false);
    // The doorway, the hidden camera's low view across the floor, above the counter.
    auto* laser = LevelStage::MakeLaser(dot,
                                        {{{2.2f, 2.2f, 2.1f}, {32.0f, -134.0f, 0}},
                                         {{-2.5f, 0.42f, 1.45f}, {6.0f, 100.0f, 0}},
                                         {{-2.4f, 2.3f, -2.2f}, {34.0f, 47.0f, 0}}},
                                        60.0f, Color::FromBytes(60, 52, 46));
    LevelStage::MakeSceneServices();

    GameObject* cat = PlaceCat({-0.4f, 0.0f, -0.2f}, 90.0f, canvas->GetComponent<Canvas>());
    LevelStage::WatchDot(cat, dot);
    // The feeder outlasts a doll in the cat's interest, long enough for ten seconds at the bowl.
    LevelStage::AddInterest(cat, feeder.root, 10.0f, 24.0f);
    for (GameObject* doll : {doll0, doll1, spy})
        LevelStage::AddInterest(cat, doll, 9.0f, 10.0f);
    LevelStage::MakeCelebration();

    // The jammed view: under the display, above the room, never in the way of a finger.
    GameObject* jamCanvas = ShellUi::MakeCanvas("InterferenceCanvas", -1);
    GameObject* jam = ShellUi::Fill("interferenceUI", jamCanvas);
    auto* picture = jam->AddComponent<Image>();
    picture->sprite = CameraArt::Interference();
    picture->raycastTarget = false;
    jam->SetActive(false);

    auto* level = Place("ThirstyLevel").Add<ThirstyLevel>();
    level->cat = cat;
    level->feeder = feeder.root;
    level->food = feeder.food;
    level->dolls = {doll0, doll1};
    level->monitoringDoll = spy;
    level->interferenceUI = jam;
    level->interferenceUIBefore = CameraArt::Found();
    level->cameraManage = laser;
}
} // namespace

void RegisterThirstyScene() {
    SceneManager::RegisterScene("Thirsty", BuildThirsty);
}
