#pragma once
// The game's pictures, drawn by code: the cat's status pictures, HUD icons,
// level-button marks, panel and button backgrounds, the celebration and the
// on-screen stick. One house style throughout: soft warm colours, a white
// outline and a faint warm shadow, like stickers on paper.
//
//   std::vector<Bitmap> status = GameArt::StatusPictures();  // by the states' index
//   Bitmap star = GameArt::Star(true);
//   GameArt::NineSlice panel = GameArt::Panel();            // stretch keeping `border` px
//
// Sizes are in pixels; every drawing scales to the size asked for.
#include "engine/render/Bitmap.h"
#include <vector>

namespace GameArt {
// The cat's status pictures, by the index the behaviour states pass to the
// status bubble.
enum StatusIndex : int {
    StatusIdle = 0,
    StatusFocusing = 1,
    StatusListening = 2,
    StatusWaiting = 3,
    StatusCount = 4
};

// A picture meant to be stretched keeping its corners: `border` pixels on each side.
struct NineSlice {
    Bitmap bitmap;
    int border = 0;
};

Bitmap StatusPicture(int index, int size = 128); // idle, focusing/playing, listening/lost, waiting
std::vector<Bitmap> StatusPictures(int size = 128);
Bitmap StatusBubble(int size = 160); // the speech bubble the status picture sits in

Bitmap LaserIcon(bool on, int size = 128);
Bitmap Star(bool filled, int size = 128);
Bitmap CameraArrow(bool next, int size = 128);
Bitmap BackButton(int size = 128);
Bitmap ResetButton(int size = 128);
Bitmap Lock(int size = 128);
Bitmap Coin(int size = 128); // the "for sale" mark of a level that can be bought

NineSlice Panel();  // cream card
NineSlice Button(); // warm orange button

inline constexpr int ConfettiCount = 6;
Bitmap ConfettiPiece(int index, int size = 48); // index modulo ConfettiCount
std::vector<Bitmap> Confetti(int size = 48);    // every piece: several shapes and colours
Bitmap Banner(int width = 512, int height = 160);

Bitmap JoystickBase(int size = 256);
Bitmap JoystickKnob(int size = 128);

Bitmap PageIcon(int size = 192); // the web page's icon

// Every picture above at its default size, for the art dump tool and tests.
std::vector<Bitmap> All();
} // namespace GameArt
