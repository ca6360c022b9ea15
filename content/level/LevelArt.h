#pragma once
// Pictures of the level screens that the shared art does not have: the
// attention gauge's ring, the goal panel's fold chevron, the countdown's clock
// and the guide's pages. White shapes take any tint; each is drawn once.
//
//   image->sprite = LevelArt::Ring();
//   image->color = Palette::apricot;
#include "engine/ui/Sprite.h"

namespace LevelArt {
SpritePtr Ring();       // a white ring, for a radial fill
SpritePtr RingTrack();  // the ring's faint track, with a white rim
SpritePtr Eye();        // a cat's eye, the gauge's middle
SpritePtr Chevron();    // white, pointing right
SpritePtr Clock();      // white clock face
SpritePtr Flag();       // white pennant, the goal heading
SpritePtr NoEntry();    // white "no entry" sign, the ban heading
SpritePtr LaserGuide(); // the first guide page: stick, dot and laser button
SpritePtr CameraGuide();
SpritePtr BanGuide();
SpritePtr QuietGuide();
// The shared art's pictures as sprites, drawn once.
SpritePtr LaserOn();
SpritePtr LaserOff();
SpritePtr CameraPrevious();
SpritePtr CameraNext();
SpritePtr Back();
SpritePtr Reset();
SpritePtr JoystickBase();
SpritePtr JoystickKnob();
SpritePtr Confetti(int index); // index modulo the number of pieces
SpritePtr Banner();
} // namespace LevelArt
