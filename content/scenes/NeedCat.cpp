// "NeedCat": the first level, a small bedroom. The cat waits in the middle of the
// room in front of the bed; a round cushion ("target") lies two metres away on
// the rug. Camera 0 looks in from the door across both, camera 1 over the cat's
// shoulder from beside the wardrobe. The laser starts switched off and the guide
// page explains the button and the stick.
#include "content/SceneKit.h"
#include "content/level/AttentionGauge.h"
#include "content/level/GuidePanel.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelStage.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/GameManage/LevelMesManage/TutorialLevel.h"

namespace {
using namespace RoomKit;

// Where IdleStateForLevel1 keeps the cat; the room is built around it.
constexpr Vector3 kCatSpot{-0.219f, 0.0f, -1.09f};
constexpr Spot kCushion{0.85f, 0.6f};
constexpr float kCushionRange = 0.35f;

Room BuildBedroom() {
    Room room = BuildRoom({.size = {5.0f, 5.0f}, .hasAccent = true, .accent = Side::Back});
    Window(room, Side::Left, 0.75f);
    WallDoor(room, Side::Front, -0.7f);
    WallPicture(room, Side::Front, 0.9f, 1.5f, {0.6f, 0.8f}, Color::FromBytes(130, 190, 232)); // a poster
    WallPicture(room, Side::Back, -0.45f, 1.55f, {0.7f, 0.5f});

    Bed(room, "Bed", {1.72f, -1.45f});
    Nightstand(room, "Nightstand", {0.68f, -2.22f});
    Cabinet(room, "Wardrobe", {-2.18f, -1.75f, 90}, {1.2f, 1.9f, 0.56f});
    // A low shelf under the window with books and a plant on it.
    Bookshelf(room, "Shelf", {-2.3f, 0.75f, 90}, {1.3f, 0.8f, 0.36f});
    Plant(room, "ShelfPlant", {-2.3f, 1.2f, 0, 0.8f}, 0.4f);
    Plant(room, "FloorPlant", {-2.1f, 2.1f}, 1.15f);
    Rug(room, "Rug", {0.35f, 0.15f}, {2.6f, 1.9f});
    Ball(room, "Yarn", {-1.35f, 1.25f}, 0.14f);
    return room;
}

void BuildNeedCat(Scene&) {
    GameObject* canvas = LevelStage::MakeCanvas();
    Room room = BuildBedroom();
    // The spot to reach: the rule measures from the cushion's root on the floor.
    GameObject* target = Cushion(room, "target", kCushion, 0.58f);
    Sunlight({48, 120, 0}); // in through the window

    GameObject* dot = LevelStage::MakeLaserDot({0.3f, 0.0f, -0.2f}, false);
    // The level starts from the bed, beside the cat's way to the cushion: both at
    // the same distance, the cat seen side on (the dot ahead of it is never behind
    // it) and large enough to read; then from the door across the whole room, and
    // over the cat's shoulder from beside the wardrobe.
    LevelStage::MakeLaser(dot,
                          {{{1.67f, 1.6f, -1.11f}, {40.0f, -57.5f, 0}},
                           {{1.15f, 1.65f, 1.75f}, {37.0f, -157.0f, 0}},
                           {{-1.3f, 1.8f, -1.9f}, {30.0f, 41.0f, 0}}},
                          60.0f, Color::FromBytes(58, 48, 42));
    LevelStage::MakeSceneServices();

    auto* screen = canvas->GetComponent<Canvas>();
    GameObject* cat = LevelStage::PlaceLevelCat(kCatSpot, 0.0f, canvas, dot);
    LevelStage::MakeCelebration();

    RegisterAttentionGaugeTemplate();
    auto* level = Place("TutorialLevel").Add<Level::TutorialLevel>();
    level->cat = cat;
    level->target = target->transform();
    level->range = kCushionRange;
    level->canvas = screen;
    level->uiTemplate = Prefabs::Load(AttentionGaugeTemplate::kPath);

    BuildBeginnerGuide("用激光和猫咪打个招呼",
                       {"点右下角的按钮打开激光，\r\n左下角会出现摇杆，\r\n用它移动小红点。\r\n"
                        "把猫咪引到软垫上，\r\n再让它盯着红点看一会儿吧！",
                        LevelArt::LaserGuide()});
}
} // namespace

void RegisterNeedCatScene() {
    SceneManager::RegisterScene("NeedCat", BuildNeedCat);
}
