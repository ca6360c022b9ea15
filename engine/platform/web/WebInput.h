#pragma once
// The page's fingers, mouse and keyboard into the engine's Input. Every finger
// is its own pointer (ids 1 and up, the browser's touch identifier plus one);
// the mouse is pointer 0. Positions are drawing-buffer pixels with the origin
// at the bottom left, as the desktop window gives them.
class WebCanvas;

namespace WebInput {
void Install(const WebCanvas& canvas);
// True once the player has touched, clicked or typed: browsers let a page
// make sound only after that.
bool hadUserGesture();
} // namespace WebInput
