/*
 * Collects the pictures into one list at their default sizes, with the four status pictures first,
 * so those keep their state index as position; the nine-slices add their bitmap without the
 * border.
 */
#include "content/art/GameArt.h"

namespace GameArt {
std::vector<Bitmap> All() {
    std::vector<Bitmap> all = StatusPictures();
    all.push_back(StatusBubble());
    all.push_back(LaserIcon(true));
    all.push_back(LaserIcon(false));
    all.push_back(Star(true));
    all.push_back(Star(false));
    all.push_back(CameraArrow(false));
    all.push_back(CameraArrow(true));
    all.push_back(BackButton());
    all.push_back(ResetButton());
    all.push_back(Lock());
    all.push_back(Coin());
    all.push_back(Panel().bitmap);
    all.push_back(Button().bitmap);
    // The temporary vector lives until the loop ends, so its bitmaps can be moved out.
    for (Bitmap& piece : Confetti())
        all.push_back(std::move(piece));
    all.push_back(Banner());
    all.push_back(JoystickBase());
    all.push_back(JoystickKnob());
    all.push_back(PageIcon());
    return all;
}
} // namespace GameArt
