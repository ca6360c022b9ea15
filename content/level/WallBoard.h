#pragma once
// A board on a wall that the laser dot is held on to work something (a door,
// a gate). The returned object, named by the caller, sits at the board's face,
// where the dot lands.
//
//   GameObject* board = WallBoard(room, RoomKit::Side::Back, 0.3f, 1.35f, "panelBoard");
#include "content/room/RoomKit.h"
#include <string>

GameObject* WallBoard(const RoomKit::Room& room, RoomKit::Side side, float along, float height,
                      const std::string& name);
