#pragma once
// What every level scene is made of besides its room: the screen canvas the
// level run puts its display on, the laser dot and the cameras, the celebration,
// the scene's sound and music, and a player record for a scene opened by itself.
//
//   GameObject* canvas = LevelStage::MakeCanvas();
//   GameObject* dot = LevelStage::MakeLaserDot({0, 0, 1}, false);
//   auto* laser = LevelStage::MakeLaser(dot, {{{1.3f, 1.9f, 2.1f}, {36, -158, 0}}});
//   GameObject* cat = LevelStage::PlaceLevelCat({0, 0, 0}, 0.0f, canvas, dot); // knows the hidden dot
//   LevelStage::AddInterest(cat, bowl, 9.0f, 8.0f);
//   LevelStage::MakeCelebration();
//   LevelStage::MakeSceneServices();
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include <vector>

class Celebrator;
class GameObject;
namespace player {
class CameraManage;
}

namespace LevelStage {

struct CameraPose {
    Vector3 position;
    Vector3 euler; // degrees
};

// "UICanvas": the level run places the display and the results panel on it.
GameObject* MakeCanvas();
// The dot: "Ray", tagged "RedDot", on the "Dot" layer, with the small trigger the
// cat's sight ray meets. `on` false starts with the laser switched off.
GameObject* MakeLaserDot(const Vector3& at, bool on);
// The rendering camera (at the first pose, the laser's `cam`) and the laser
// controller with one position per pose, named "Camera0", "Camera1", ...
player::CameraManage* MakeLaser(GameObject* dot, const std::vector<CameraPose>& poses,
                                float fieldOfView = 60.0f, Color background = Color::FromBytes(58, 48, 42));
// A dot that is hidden when the cat first looks around is unknown to it; this
// gives the cat its record (interest 10, focus 10) from the start.
void WatchDot(GameObject* cat, GameObject* dot);
// Makes `thing` an interest object of the cat: standing interest and focus
// budget. The cat sees it only when its sight ray meets a collider on the
// thing's own object (the room kit's "Sight").
void AddInterest(GameObject* cat, GameObject* thing, float interest, float focus);
// The cat ("Prefabs/Cat") at `at` turned by `yaw`, its bubble on `canvas`, knowing
// the dot from the start; `activityLevel` is how readily it strolls off when idle.
GameObject* PlaceLevelCat(const Vector3& at, float yaw, GameObject* canvas, GameObject* dot,
                          float activityLevel = 0.5f);
// Confetti on a canvas of its own above everything, shown by Celebrator.Play().
Celebrator* MakeCelebration();
// The sound-effect player (kept across scenes), the scene's sound entry, the
// levels' music, and a player record that a scene opened by itself reads.
void MakeSceneServices();

} // namespace LevelStage
