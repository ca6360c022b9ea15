#pragma once
// What the two timed levels add to a level stage: the big countdown label in
// the middle of the screen and the marks the cat runs over, thin trigger slabs
// on a surface (the laser and the cat's sight hit triggers; one this thin keeps
// the dot on the surface) with a painted stripe that shows where they lie.
//
//   Text* label = TimedStage::CountdownLabel(canvas);
//   GameObject* start = TimedStage::Mark(room, "Start", {0, 0, 1.8f}, {0.3f, 2.4f}, white);
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <string>

class GameObject;
class Text;

namespace TimedStage {

// Inactive until the level starts its countdown.
Text* CountdownLabel(GameObject* canvas);
// A trigger slab of `size` (x by z) whose bottom lies at `at`, on "Ignore
// Raycast", with a stripe of `paint` drawn on it (none when alpha is 0). A
// taller one fills a space the cat stands in, so that a lifted paw never leaves
// it; it lies on "SP2Wall", which the cat's feet and the laser pass through (on
// "Ignore Raycast" the feet would stand on its top).
GameObject* Mark(GameObject* parent, const std::string& name, const Vector3& at, Vector2 size, Color paint,
                 float height = 0.04f);

} // namespace TimedStage
