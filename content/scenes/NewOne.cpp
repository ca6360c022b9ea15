// "NewOne": a raised course of boards and tables round a playroom.
// The cat starts in a fenced corner, climbs the first table, and is led along
// the boards past two fish (each to one side of a wide table, so a player may
// pass it by) to the flag on the last table. The floor outside
// the corner is the fall zone: a cat led off the edge ends the level.
#include "game/GameManage/LevelMesManage/Puzzle/NewOne.h"
#include "content/SceneKit.h"
#include "content/level/LevelStage.h"
#include "content/level/Walkway.h"
#include "content/room/RoomKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"

namespace {
using namespace RoomKit;

RoomKit::Room BuildPlayroom() {
    Room room = BuildRoom({.size = {8.0f, 6.0f},
                           .floor = Color::FromBytes(170, 128, 96),
                           .walls = Color::FromBytes(236, 230, 240),
                           .accentColour = Color::FromBytes(206, 222, 236),
                           .hasAccent = true,
                           .accent = Side::Back});
    Window(room, Side::Left, 0.8f);
    Window(room, Side::Front, 1.6f);
    WallDoor(room, Side::Right, 1.8f);
    WallPicture(room, Side::Back, 2.8f, 1.6f, {0.8f, 0.55f}, Color::FromBytes(164, 206, 150));
    Rug(room, "Rug", {-1.4f, 0.6f}, {1.8f, 1.4f}, Color::FromBytes(214, 196, 232));
    Plant(room, "Plant", {3.5f, -2.5f}, 1.2f);
    Cabinet(room, "Sideboard", {2.4f, -2.75f}, {1.3f, 0.8f, 0.45f}, Color::FromBytes(236, 226, 210));
    Plant(room, "SmallPlant", {-3.6f, 2.6f}, 0.7f);
    Bookshelf(room, "Shelf", {-3.75f, 2.0f, 90}, {1.2f, 1.4f, 0.34f});
    Armchair(room, "Armchair", {3.0f, -1.0f, 250});
    Ball(room, "Yarn", {-1.0f, 1.0f}, 0.14f);
    return room;
}

void BuildNewOne(Scene&) {
    Walkway::Stage stage = Walkway::MakeStage({.catAt = {-3.3f, 0.0f, -0.3f},
                                               .catYaw = 180.0f,
                                               .cameras = {{{-1.7f, 2.2f, 1.7f}, {32.0f, -152.0f, 0}},
                                                           {{3.5f, 2.3f, -2.5f}, {28.0f, -30.0f, 0}},
                                                           {{-1.2f, 2.5f, 2.5f}, {36.0f, 150.0f, 0}}}});
    Room room = BuildPlayroom();

    // The start pen in front of the first table, closed by two low fences.
    Walkway::PenFence(room, "PenFenceFront", {-3.3f, 0.2f}, 1.4f);
    Walkway::PenFence(room, "PenFenceSide", {-2.6f, -0.85f, 90}, 2.1f);
    const Color pine = Color::FromBytes(214, 176, 120), walnut = Color::FromBytes(150, 104, 70);
    // Along the back wall, then out into the room and over to the flag. Each
    // fish lies to one side of a wide table, so a player may pass it by.
    Walkway::Section(room, "Table0", {-3.3f, -2.25f}, {1.4f, 1.5f}, walnut);
    Walkway::Section(room, "Board0", {-1.5f, -2.35f}, {2.2f, 1.3f}, pine);
    Walkway::Section(room, "Table1", {0.45f, -2.15f}, {1.7f, 1.7f}, walnut);
    Walkway::Section(room, "Board1", {0.45f, -0.5f}, {1.3f, 1.6f}, pine);
    Walkway::Section(room, "Table2", {0.45f, 1.15f}, {1.7f, 1.7f}, walnut);
    Walkway::Section(room, "Board2", {2.0f, 1.0f}, {1.4f, 1.3f}, pine);
    Walkway::Section(room, "Table3", {3.3f, 1.0f}, {1.2f, 1.6f}, walnut);
    Walkway::Fish(room, "fish1", {0.55f, -2.7f});
    Walkway::Fish(room, "fish2", {0.0f, 1.3f});
    Walkway::FinishFlag(room, {3.3f, 1.0f});
    Sunlight({50, 135, 0});

    // The whole floor but the pen.
    std::vector<Fail*> zones = {Walkway::FallZone(room, "Fail", {0.72f, 0, 0}, {6.55f, 6.0f}),
                                Walkway::FallZone(room, "Fail1", {-3.3f, 0, 1.65f}, {1.4f, 2.7f})};
    auto* level = Place("NewOne").Add<NewOne>();
    Walkway::BindRules(stage, level, zones);
}
} // namespace

void RegisterNewOneScene() {
    SceneManager::RegisterScene("NewOne", BuildNewOne);
}
