// "Performance": a stage. The cat starts in an open cardboard box at the left
// end, whose low walls it jumps over; the table stands end on in its way, so
// the show runs in one line from left to right: out of the box, up onto the
// table's near end, along its length and down its far end, over the chalk line
// in the middle and the red line at the far edge. The moves are felt through
// five trigger slabs ("boxColliders0" to "boxColliders4"): the box's floor, the
// table top, the far edge, a spare, the middle line.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/LevelStage.h"
#include "content/level/TimedStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Cat/CatAttention.h"
#include "game/GameManage/LevelMesManage/Performance/CatPerformance.h"
#include "game/GameManage/LevelMesManage/Performance/PerformanceLevel.h"
#include <string>

namespace {
using namespace RoomKit;

constexpr Vector3 kBoxAt{-2.6f, 0.0f, 0.2f};
constexpr float kBoxInside = 0.9f;
// Met by the jump ray, which the cat takes over, yet low enough for its eyes
// (0.32 m up) to see the floor outside from half a metre on: with higher walls
// a dot led out of the box vanished behind them and the cat gave up.
constexpr float kBoxWall = 0.15f;
// A metre of floor between the box and the table's near end, so the cat lands
// from the box and walks up to the table square on; the table's length runs
// along the way, so the cat climbing its end has the whole top before it
// rather than the depth, which a climb overshoots; a top a metre deep leaves
// room either side of a cat that does not come quite straight.
constexpr Vector3 kTableAt{-0.3f, 0.0f, 0.2f};
constexpr Vector2 kTableTop{1.4f, 1.0f};
constexpr float kTableHeight = 0.72f;
constexpr float kStageFocusSpend = 0.5f; // focus budget spent per second of watching

Room BuildStage() {
    Room room = BuildRoom({.size = {7.0f, 6.0f},
                           .floor = Color::FromBytes(150, 100, 72),
                           .walls = Color::FromBytes(96, 44, 60),
                           .accentColour = Color::FromBytes(150, 40, 56),
                           .hasAccent = true,
                           .accent = Side::Back});
    // Curtains either side of the back wall and a spotlight's pool on the floor.
    for (float x : {-3.0f, 3.0f})
        Deco("Curtain", room, {x, 1.3f, -2.85f}, {0.9f, 2.6f, 0.12f}, MeshPrimitives::UnitCube(),
             Paint("curtain", Color::FromBytes(196, 40, 52), 0.2f));
    Rug(room, "Spotlight", {0.2f, 0.6f}, {2.2f, 1.6f}, Color::FromBytes(236, 204, 140), true);
    Plant(room, "Plant", {3.1f, 2.6f}, 1.0f);
    return room;
}

// An open cardboard box: four low walls tagged "Middle" round a cardboard floor.
// The walls carry kinematic bodies so the navigation mesh runs through them:
// the cat walks up to a wall and its jump ray takes it over.
GameObject* OpenBox(GameObject* parent) {
    GameObject* box = Place("CardboardBox", parent, kBoxAt).Get();
    const MaterialPtr card = Paint("cardboard", Color::FromBytes(196, 150, 98), 0.1f);
    const float half = kBoxInside * 0.5f, t = 0.03f;
    const struct {
        Vector3 centre, size;
    } walls[] = {{{0, kBoxWall * 0.5f, -half}, {kBoxInside + 2 * t, kBoxWall, t}},
                 {{0, kBoxWall * 0.5f, half}, {kBoxInside + 2 * t, kBoxWall, t}},
                 {{-half, kBoxWall * 0.5f, 0}, {t, kBoxWall, kBoxInside}},
                 {{half, kBoxWall * 0.5f, 0}, {t, kBoxWall, kBoxInside}}};
    for (const auto& w : walls) {
        GameObject* wall = Solid("BoxWall", box, w.centre, w.size, card, 0.005f);
        wall->tag = "Middle";
        wall->AddComponent<Rigidbody>()->isKinematic = true;
    }
    Deco("BoxFloor", box, {0, 0.002f, 0}, {kBoxInside, 0.004f, kBoxInside}, MeshPrimitives::UnitCube(), card);
    return box;
}

void BuildPerformance(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildStage();
    Sunlight({52, 160, 0}, 1.0f, Color::FromBytes(255, 230, 200));
    OpenBox(room);
    Table(room, "Table", {kTableAt.x, kTableAt.z}, kTableTop, kTableHeight);

    const Color none{0, 0, 0, 0};
    BoxCollider* volumes[5] = {};
    auto volume = [&](int i, const Vector3& at, Vector2 size, Color paint, float height = 0.04f) {
        volumes[i] = TimedStage::Mark(room, "boxColliders" + std::to_string(i), at, size, paint, height)
                         ->GetComponent<BoxCollider>();
    };
    // The whole inside of the box up to its rim: the cat is in it until it jumps out.
    volume(0, kBoxAt, {kBoxInside - 0.06f, kBoxInside - 0.06f}, none, kBoxWall);
    volume(1, kTableAt + Vector3{0, kTableHeight, 0}, kTableTop - Vector2{0.1f, 0.1f}, none);
    // The far line a metre short of the right wall: room for the whole cat to get past it.
    volume(2, {2.3f, 0, 0}, {0.3f, 6.0f}, Color::FromBytes(220, 60, 60));
    volume(3, {3.2f, 0, -2.7f}, {0.3f, 0.3f}, none);
    volume(4, {0.9f, 0, 0}, {0.2f, 6.0f}, Color::FromBytes(252, 252, 248));

    GameObject* dot = LevelStage::MakeLaserDot(kBoxAt + Vector3{0.9f, 0, 0}, false);
    // The first camera sees the whole show, from the box to past the far line, within
    // the laser's reach: a finale that needs a camera switch throws the dot across the stage.
    LevelStage::MakeLaser(
        dot, {{{0.25f, 3.0f, 2.9f}, {45.0f, 180.0f, 0}}, {{-3.2f, 2.2f, 2.6f}, {34.0f, 140.0f, 0}}}, 60.0f,
        Color::FromBytes(40, 30, 36));
    LevelStage::MakeSceneServices();
    GameObject* cat = PlaceCat(kBoxAt, 90.0f, canvas->GetComponent<Canvas>());
    LevelStage::WatchDot(cat, dot);
    // The show is one chase from the box to the far edge, some twenty seconds of
    // watching the dot with the jumps; at the usual spend the cat's focus runs
    // out halfway across, so on this stage it is spent at half the rate.
    if (auto* attention = cat->GetComponentInChildren<Cat::CatAttention>())
        attention->focusDecreaseRate = kStageFocusSpend;
    LevelStage::MakeCelebration();

    auto* level = Place("PerformanceLevel").Add<PerformanceLevel>();
    level->cat = cat;
    level->countdownText = TimedStage::CountdownLabel(canvas);
    for (BoxCollider* v : volumes)
        level->boxColliders.push_back(v);
    cat->AddComponent<CatPerformance>()->performance = level;
}
} // namespace

void RegisterPerformanceScene() {
    SceneManager::RegisterScene("Performance", BuildPerformance);
}
