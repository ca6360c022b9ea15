#pragma once
// The cat as a template: "Prefabs/Cat" builds the whole animal (rig, brain,
// body driver, path follower, status bubble, mover and colliders), and
// "Prefabs/CatBubble" is its status bubble. A scene places a copy and hands it
// the scene-set values that a template cannot know, the canvas above all:
//
//   GameObject* cat = PlaceCat({0.4f, 0, -0.6f}, 200.0f, hudCanvas);
//
// The root is named "cat" and tagged "block" (a dot lying on the cat counts as
// on it); every object of the cat is on the "Cat" layer, which the cat's sight
// rays ignore; the leg colliders are tagged "catLeg".
#include "engine/math/Vector3.h"

class Canvas;
class GameObject;

namespace CatTemplate {
inline constexpr const char* kPath = "Prefabs/Cat";
inline constexpr const char* kBubblePath = "Prefabs/CatBubble";
} // namespace CatTemplate

// Registers both templates; safe to call more than once.
void RegisterCatTemplates();

// A copy of the cat template named "cat", standing at `position` turned `yaw`
// degrees, its bubble on `canvas` (none: no bubble). Call it while a scene is
// being built so the fields are in place before the cat wakes.
GameObject* PlaceCat(const Vector3& position, float yaw, Canvas* canvas);
