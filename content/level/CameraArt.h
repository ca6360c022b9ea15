#pragma once
// The hidden camera's pictures in the kitchen: the disturbed signal that covers
// the second camera's view, and the clear view with a found-it mark that
// replaces it once the cat has found the camera. Drawn once, at 640 x 360.
//
//   image->sprite = CameraArt::Interference();
#include "engine/ui/Sprite.h"

namespace CameraArt {
SpritePtr Interference();
SpritePtr Found();
} // namespace CameraArt
