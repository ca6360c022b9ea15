// "NewTwoCat": the raised course of a study, with a gate across each of its
// two boards. A board on the wall beside each gate opens and closes it while
// the laser dot rests on it. The cat starts in a fenced corner at the back
// right, climbs the first table and is led along the back wall and down the
// left side, past two fish, to the flag on the last table.
#include "game/GameManage/LevelMesManage/Puzzle/NewTwoCat.h"
#include "content/SceneKit.h"
#include "content/level/Walkway.h"
#include "content/level/WallBoard.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"

namespace {
using namespace RoomKit;

RoomKit::Room BuildStudy() {
    Room room = BuildRoom({.size = {7.0f, 6.0f},
                           .floor = Color::FromBytes(150, 110, 84),
                           .walls = Color::FromBytes(244, 236, 222),
                           .accentColour = Color::FromBytes(232, 206, 180),
                           .hasAccent = true,
                           .accent = Side::Left});
    Window(room, Side::Right, 1.4f);
    Window(room, Side::Front, -1.2f);
    WallDoor(room, Side::Front, 1.8f);
    WallPicture(room, Side::Back, -2.6f, 1.6f, {0.6f, 0.8f}, Color::FromBytes(150, 186, 214));
    Rug(room, "Rug", {1.4f, 1.6f}, {2.2f, 1.6f}, Color::FromBytes(196, 222, 206), true);
    Bookshelf(room, "Shelf", {3.3f, 1.6f, -90}, {1.2f, 1.8f, 0.34f});
    Armchair(room, "Armchair", {2.2f, 2.3f, 200});
    Plant(room, "Plant", {-3.1f, 2.6f}, 1.1f);
    FloorLamp(room, "Lamp", {3.1f, 2.6f});
    return room;
}

void BuildNewTwoCat(Scene&) {
    Walkway::Stage stage = Walkway::MakeStage({.catAt = {2.8f, 0.0f, -0.3f},
                                               .catYaw = 180.0f,
                                               .cameras = {{{1.4f, 2.2f, 1.8f}, {32.0f, 160.0f, 0}},
                                                           {{1.8f, 2.3f, 2.2f}, {30.0f, -140.0f, 0}},
                                                           {{-3.1f, 2.4f, 2.6f}, {34.0f, 150.0f, 0}}}});
    Room room = BuildStudy();

    Walkway::PenFence(room, "PenFenceFront", {2.8f, 0.2f}, 1.4f);
    Walkway::PenFence(room, "PenFenceSide", {2.1f, -0.85f, 90}, 2.1f);
    const Color oak = Color::FromBytes(206, 168, 118), cherry = Color::FromBytes(160, 96, 72);
    Walkway::Section(room, "Table0", {2.8f, -2.25f}, {1.4f, 1.5f}, cherry);
    Walkway::Section(room, "Board0", {1.0f, -2.35f}, {2.2f, 1.3f}, oak);
    Walkway::Section(room, "Table1", {-0.95f, -2.15f}, {1.7f, 1.7f}, cherry);
    Walkway::Section(room, "Board1", {-0.95f, -0.4f}, {1.3f, 1.8f}, oak);
    Walkway::Section(room, "Table2", {-0.95f, 1.35f}, {1.7f, 1.7f}, cherry);
    Walkway::Fish(room, "fish1", {-1.05f, -2.7f});
    Walkway::Fish(room, "fish2", {-1.45f, 1.0f});
    Walkway::FinishFlag(room, {-0.9f, 1.55f});

    // A gate across each board, and its board on the back wall above the course.
    Animator* gate0 = Walkway::Gate(room, "door0", {0.7f, -2.35f, 90}, 1.3f);
    Animator* gate1 = Walkway::Gate(room, "door1", {-0.95f, -0.5f, 0}, 1.3f);
    GameObject* board0 = WallBoard(room, Side::Back, 1.5f, 1.3f, "panelBoard0");
    GameObject* board1 = WallBoard(room, Side::Back, -0.5f, 1.3f, "panelBoard1");
    Sunlight({46, -130, 0});

    std::vector<Fail*> zones = {Walkway::FallZone(room, "Fail", {-0.72f, 0, 0}, {5.55f, 6.0f}),
                                Walkway::FallZone(room, "Fail1", {2.8f, 0, 1.65f}, {1.4f, 2.7f})};
    auto* level = Place("NewTwoCat").Add<NewTwoCat>();
    level->redDot = stage.dot;
    level->panelBoard = {board0, board1};
    level->door = {gate0, gate1};
    Walkway::BindRules(stage, level, zones);
}
} // namespace

void RegisterNewTwoCatScene() {
    SceneManager::RegisterScene("NewTwoCat", BuildNewTwoCat);
}
