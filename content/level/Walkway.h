#pragma once
// The pieces of the walkway levels: a raised course of boards and tables over
// the floor, the fish the cat picks up on it, the finish flag at its end, the
// fall zones on the floor below, gates across the course and the boards on the
// wall that open them.
//
//   Walkway::Section(room, "Board0", {-0.4f, -2.4f}, {2.0f, 0.8f});   // "High", 0.75 m
//   Walkway::Fish(room, "fish1", {-0.4f, -2.4f});                     // tagged "Star"
//   Walkway::FinishFlag(room, {1.2f, 1.2f});                           // named "Finish"
//   Fail* fall = Walkway::FallZone(room, "Fail0", {0.7f, 0, 0}, {6.6f, 6.0f});
//   fall->cat = cat;  fall->levelRequirements = level;
//   Animator* gate = Walkway::Gate(room, "door0", {0.3f, -2.4f, 90}, 0.8f);  // bool "is_opendoor"
//
// Every course piece's top is at kHeight, so neighbouring pieces make one
// surface to walk on; the cat climbs the course from the floor where its start
// pen meets the first piece. Pickups, the finish and the fall zones are thin
// triggers on "Ignore Raycast" lying on their surface: the cat's climb and drop
// rays pass them, the laser dot stays on the surface, and only touching them
// counts.
#include "content/room/RoomKit.h"
#include <string>
#include <utility>
#include <vector>

class Animator;
class Fail;
class GameObject;
namespace Level {
class LevelRequirements;
}

namespace Walkway {

// The course's top: the height the cat's low climb is made for.
inline constexpr float kHeight = 0.75f;

// A piece of the course: a table of `top` (x by z) with its top at kHeight.
// A long narrow one reads as a board on trestles.
GameObject* Section(GameObject* parent, const std::string& name, const RoomKit::Spot& at, Vector2 top,
                    Color wood = Color::FromBytes(196, 150, 104));
// A fish lying on the course, tagged "Star".
GameObject* Fish(GameObject* parent, const std::string& name, const RoomKit::Spot& at);
// The flag at the course's end, named "Finish".
GameObject* FinishFlag(GameObject* parent, const RoomKit::Spot& at);
// A trigger lying on the floor, `size` (x by z) about `centre`.
Fail* FallZone(GameObject* parent, const std::string& name, const Vector3& centre, Vector2 size);
// A gate across the course at `at` (its yaw turns the leaf, which lies along
// local x), `width` wide, sinking into the course while its animator's
// "is_opendoor" is true. Closed, it stops the cat.
Animator* Gate(GameObject* parent, const std::string& name, const RoomKit::Spot& at, float width);
// A low fence that keeps the cat in its start pen.
GameObject* PenFence(GameObject* parent, const std::string& name, const RoomKit::Spot& at, float length);

// What both walkway scenes stand on besides their room: the canvas, the laser
// dot (off at the start) with the cameras, the cat in its start pen, the
// celebration and the scene's services.
struct Stage {
    GameObject* canvas = nullptr;
    GameObject* dot = nullptr;
    GameObject* cat = nullptr;
};
struct StageSetup {
    Vector3 catAt;
    float catYaw = 0.0f;
    std::vector<std::pair<Vector3, Vector3>> cameras; // position, Euler degrees
};
Stage MakeStage(const StageSetup& setup);
// Hands the level script to the cat's pickup rule and to every fall zone.
void BindRules(const Stage& stage, Level::LevelRequirements* level, const std::vector<Fail*>& fallZones);

} // namespace Walkway
