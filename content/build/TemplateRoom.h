#pragma once
// The template room that self-made levels are built in and played in: an empty
// room of 6 x 6 m with four walls, a window and a rug, lit by an afternoon sun.
// Both the builder scene and the play scene of self-made levels stand in it, so a
// level is played exactly where it was built.
//
//   GameObject* room = TemplateRoom::Build();
//
// The floor is "block" ground under an untagged root; the rug over most of it is
// tagged "Floor", where the cat's climb and drop rays look round "High" objects.
// Above the walls an invisible fence (on "Ignore Raycast", which the pointer and
// laser rays pass) keeps a flying builder camera inside.
#include "engine/math/Vector3.h"

class GameObject;

namespace TemplateRoom {
inline constexpr float HalfWidth = 3.0f; // inner half width, metres
inline constexpr float WallHeight = 2.6f;
inline constexpr float FenceHeight = 4.5f; // the flying camera's ceiling

GameObject* Build();
} // namespace TemplateRoom
