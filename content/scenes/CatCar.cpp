// "CatCar": a kitchen with an island in the middle and the track round it.
// The start line crosses the floor in front of the island, the middle mark
// behind it; the cat waits just short of the start line, so the first lap
// begins the long way round the left end of the island. Two balls lie on the
// track. The follow camera looks at the cat from the front of the room, whose
// wall is left open so the camera may stand beyond it.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/LevelStage.h"
#include "content/level/TimedStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameManage/LevelMesManage/CatCar/CatCarProLevel.h"
#include "game/GameManage/LevelMesManage/CatCar/CatTrigger.h"
#include "game/PlayerManage/CameraManage.h"
#include <cmath>

namespace {
using namespace RoomKit;

constexpr float kMarkZ = 2.1f; // the marks lie this far in front of and behind the island's centre
constexpr Vector3 kCatAt{-0.9f, 0.0f, kMarkZ}; // just short of the start line
constexpr Vector3 kFollowOffset{0.0f, 2.0f, 1.6f};
// The camera starts high over the open front, the whole course in view (the level
// list's picture of the room), and swoops down behind the cat as the countdown begins.
constexpr Vector3 kOverviewAt{0.0f, 4.6f, 4.6f};

Room BuildKitchen() {
    Room room = BuildRoom({.size = {7.4f, 7.0f},
                           .floor = Color::FromBytes(206, 184, 156),
                           .walls = Color::FromBytes(244, 240, 230),
                           .accentColour = Color::FromBytes(230, 206, 170),
                           .hasAccent = true,
                           .accent = Side::Back,
                           .invisible = {Side::Front}});
    Window(room, Side::Back, -1.8f, 1.4f, 1.0f);
    Window(room, Side::Left, 0.5f);
    WallDoor(room, Side::Right, -1.6f);
    const Color white = Color::FromBytes(250, 248, 244), wood = Color::FromBytes(176, 132, 96);
    // The island: too high to jump onto, the block the course runs round.
    Cabinet(room, "Island", {0.0f, 0.0f}, {2.8f, 0.95f, 1.4f}, white, false);
    Solid("IslandTop", room, {0.0f, 0.965f, 0.0f}, {2.9f, 0.03f, 1.5f}, Paint("worktop", wood, 0.3f));
    Plant(room, "Plant", {-3.3f, -3.1f}, 1.1f);
    Plant(room, "SmallPlant", {3.3f, -3.1f}, 0.7f);
    Rug(room, "Mat", {2.5f, 0.0f}, {0.9f, 2.4f}, Color::FromBytes(226, 150, 130));
    return room;
}

// New balls: a small rubber ball the physics rolls about.
GameObject* MakeSpareBall() {
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->SetRadius(0.07f);
    Deco("BallLook", ball, {0, 0, 0}, {0.14f, 0.14f, 0.14f}, MeshPrimitives::UnitSphere(),
         Paint("spare_ball", Color::FromBytes(120, 180, 230), 0.2f));
    return ball;
}

// The pose of a camera at `from` looking at `at`.
LevelStage::CameraPose LookingAt(const Vector3& from, const Vector3& at) {
    const Vector3 d = at - from;
    const float pitch = std::atan2(-d.y, std::hypot(d.x, d.z)) * 57.29578f;
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    return {from, {pitch, yaw, 0}};
}

void BuildCatCar(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildKitchen();
    Sunlight({46, 150, 0});

    const Color chalk = Color::FromBytes(252, 252, 248);
    // Each mark crosses the floor from the island to the wall.
    TimedStage::Mark(room, "Start", {0.0f, 0.0f, kMarkZ}, {0.25f, 2.8f}, chalk);
    TimedStage::Mark(room, "Middle", {0.0f, 0.0f, -kMarkZ}, {0.25f, 2.8f}, Color::FromBytes(250, 210, 90));
    Ball(room, "Ball", {-2.6f, 0.6f}, 0.14f);
    Ball(room, "Ball", {2.6f, -1.2f}, 0.14f, Color::FromBytes(150, 210, 140));
    GameObject* nest = Place("BallNest", room, {-2.4f, 0.5f, -2.0f}).Get();

    GameObject* dot = LevelStage::MakeLaserDot(kCatAt + Vector3{-0.9f, 0, 0}, false);
    player::CameraManage* laser = LevelStage::MakeLaser(dot, {LookingAt(kOverviewAt, {0.0f, 0.0f, -0.4f})},
                                                        60.0f, Color::FromBytes(60, 52, 46));
    LevelStage::MakeSceneServices();
    GameObject* cat = PlaceCat(kCatAt, -90.0f, canvas->GetComponent<Canvas>());
    // A lap is some 17 m and a well-led cat trots at about 1.3 m/s: with the rooms' usual
    // 10 s of focus it would give up before the first lap was done and then ignore the
    // dot for 10 to 25 s, leaving the player mostly waiting against the deadline. Here the
    // dot holds it for about two well-led laps; a slower lead still has to rest it once.
    LevelStage::AddInterest(cat, dot, 10.0f, 30.0f);
    LevelStage::MakeCelebration();

    auto* level = Place("CatCarProLevel").Add<CatCarProLevel>();
    level->cat = cat;
    level->countdownText = TimedStage::CountdownLabel(canvas);
    level->offset = kFollowOffset;
    // The laser's own camera: the one the stick aims with is the one that follows the cat.
    level->cam = laser->cam ? laser->cam->gameObject() : nullptr;
    level->ball = nest;
    level->ballTemplates = Prefab{"Ball", MakeSpareBall};
    cat->AddComponent<CatTrigger>()->catCar = level;
}
} // namespace

void RegisterCatCarScene() {
    SceneManager::RegisterScene("CatCar", BuildCatCar);
}
