#pragma once
// The food dispenser of the kitchen and the play room: a machine with a bowl in
// front; the food in the bowl ("food") starts hidden and the level script shows
// it. The feeder's root carries "Sight" round the bowl, so the cat can take an
// interest in it and the laser dot lies on the bowl.
//
//   Feeder feeder = MakeFeeder(room, {1.2f, -2.2f, 0});
//   LevelStage::AddInterest(cat, feeder.root, 10.0f, 20.0f);
#include "content/room/RoomKit.h"

struct Feeder {
    GameObject* root = nullptr; // "feeder"
    GameObject* food = nullptr; // "food", inactive
};

// The bowl is in front of the machine, along the Spot's +z; the root is at the bowl,
// where the cat eats.
Feeder MakeFeeder(GameObject* parent, const RoomKit::Spot& at);
