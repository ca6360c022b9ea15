/*
 * Draws the level screens' pictures in code and hands them out as cached sprites. Each public
 * function passes a key, a pixel size and a draw function to ShellArt::Cached, mostly through
 * Shared. The draw functions either paint shapes with a Painter or ask GameArt for a finished
 * bitmap. Painter coordinates are units, not pixels, with y growing downwards, and later fills
 * cover earlier ones, so the order of the calls matters. The size given with the key repeats the
 * size in the draw function, so the two have to be changed together.
 */
#include "content/level/LevelArt.h"
#include "content/art/GameArt.h"
#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/shell/ShellArt.h"
#include <cmath>
#include <string>
#include <vector>

namespace LevelArt {

namespace {
constexpr float kPi = 3.14159265f;
const Color kWhite = Color::white();

// `draw` makes a `width` x `height` picture.
SpritePtr Shared(const std::string& key, int width, int height, Bitmap (*draw)()) {
    // The prefix keeps these keys apart from others in the same cache. Each picture needs a key of
    // its own. `draw` is a plain function pointer, so it can't carry arguments; Confetti needs one
    // and calls Cached itself.
    return ShellArt::Cached("level-" + key, width, height, draw);
}

// A plain white band between radius 33 and 46 with a clear middle, so that an image's colour can
// tint it.
Bitmap DrawRing() {
    Painter p(256, 256, 100.0f);
    p.Fill(Shape::Circle({50, 50}, 46).Subtract(Shape::Circle({50, 50}, 33)), Paint::Solid(kWhite));
    return p.ToBitmap("level-ring");
}

Bitmap DrawRingTrack() {
    Painter p(256, 256, 100.0f);
    p.Shadow(Shape::Circle({50, 52}, 48), 3.0f);
    p.Fill(Shape::Circle({50, 50}, 49), Paint::Solid(kWhite));
    // The dark disc and the paper disc on top leave a band from 33 to 46 showing, the same radii
    // as in DrawRing, so the ring fits exactly over its track. Change both together.
    p.Fill(Shape::Circle({50, 50}, 46), Paint::Solid(Palette::WithAlpha(Palette::cocoa, 0.55f)));
    p.Fill(Shape::Circle({50, 50}, 33), Paint::Solid(Palette::paper));
    return p.ToBitmap("level-ring-track");
}

Bitmap DrawEye() {
    Painter p(128, 128, 100.0f);
    const Shape eye = Shape::Ellipse({50, 50}, {34, 24});
    // The grown shape goes first, and the part not covered by the eye remains as a white rim 4
    // units wide. The other pictures get their rims the same way.
    p.Fill(eye.Grow(4), Paint::Solid(kWhite));
    p.Fill(eye, Paint::Solid(Palette::eye));
    p.Fill(Shape::Ellipse({50, 50}, {7, 20}), Paint::Solid(Palette::cocoa));
    p.Fill(Shape::Circle({60, 40}, 6), Paint::Solid(kWhite));
    return p.ToBitmap("level-eye");
}

Bitmap DrawChevron() {
    Painter p(128, 128, 100.0f);
    // Points to the right, from the two ends at x = 38 to the tip at x = 66.
    p.Fill(Shape::Polyline({{38, 22}, {66, 50}, {38, 78}}, 15), Paint::Solid(kWhite));
    return p.ToBitmap("level-chevron");
}

Bitmap DrawClock() {
    Painter p(128, 128, 100.0f);
    p.Fill(Shape::Circle({50, 52}, 38).Subtract(Shape::Circle({50, 52}, 28)), Paint::Solid(kWhite));
    p.Fill(Shape::Segment({50, 52}, {50, 34}, 9).Union(Shape::Segment({50, 52}, {63, 60}, 9)),
           Paint::Solid(kWhite));
    // The knob on top ends at y = 14, just where the ring begins (52 - 38), so it has to move with
    // the ring's centre or radius.
    p.Fill(Shape::RoundedRect({42, 4}, {58, 14}, 4), Paint::Solid(kWhite));
    return p.ToBitmap("level-clock");
}

Bitmap DrawFlag() {
    Painter p(128, 128, 100.0f);
    p.Fill(Shape::Segment({28, 14}, {28, 88}, 9), Paint::Solid(kWhite));
    // Growing the cloth rounds its corners and moves its left edge from 32 to 29, into the pole at
    // 28, so no gap shows between them.
    p.Fill(Shape::Polygon({{32, 14}, {80, 30}, {32, 48}}).Grow(3), Paint::Solid(kWhite));
    return p.ToBitmap("level-flag");
}

Bitmap DrawNoEntry() {
    Painter p(128, 128, 100.0f);
    p.Fill(Shape::Circle({50, 50}, 40).Subtract(Shape::Circle({50, 50}, 29)), Paint::Solid(kWhite));
    // Each end lies about 28.3 units from the centre, and the stroke's thickness carries it into
    // the ring, which starts at 29.
    p.Fill(Shape::Segment({30, 70}, {70, 30}, 11), Paint::Solid(kWhite));
    return p.ToBitmap("level-no-entry");
}

// The guide pages share one card: cream with a white rim and a soft shadow.
void PageCard(Painter& p) {
    // For a 600 x 360 picture that is 200 units wide, h is 120. Call this first, since the card
    // covers nearly the whole picture.
    const float h = p.unitsHigh();
    p.Shadow(Shape::RoundedRect({4, 5}, {196, h - 3}, 16), 4.0f);
    p.Fill(Shape::RoundedRect({3, 3}, {197, h - 5}, 16), Paint::Solid(kWhite));
    p.Fill(Shape::RoundedRect({7, 7}, {193, h - 9}, 13), Paint::Solid(Palette::cream));
}

void Stick(Painter& p, Vector2 centre, Vector2 knobOffset) {
    p.Fill(Shape::Circle(centre, 30).Grow(3), Paint::Solid(kWhite));
    p.Fill(Shape::Circle(centre, 30), Paint::Solid(Palette::WithAlpha(Palette::stone, 0.55f)));
    // The offset moves the knob as if pushed: {12, -8} is right and up. That is about 14.4 units,
    // and with the knob's radius of 14 it reaches 28.4, still inside the base's 30.
    const Shape knob = Shape::Circle(centre + knobOffset, 14);
    p.Shadow(knob.Translate({0, 2}), 2.0f);
    p.Fill(knob.Grow(3), Paint::Solid(kWhite));
    // The gradient runs from the knob's top to its bottom and moves with it, so the shading looks
    // the same at any offset.
    p.Fill(knob, Paint::Linear(centre + knobOffset - Vector2(0, 14), Palette::apricot,
                               centre + knobOffset + Vector2(0, 14), Palette::orange));
}

void RedDot(Painter& p, Vector2 at) {
    // The glow fades to nothing at its edge and goes under the rim and the dot.
    p.Fill(Shape::Circle(at, 15), Paint::Radial(at, Palette::WithAlpha(Palette::laser, 0.45f), 15,
                                                Palette::WithAlpha(Palette::laser, 0.0f)));
    p.Fill(Shape::Circle(at, 6).Grow(2), Paint::Solid(kWhite));
    p.Fill(Shape::Circle(at, 6), Paint::Solid(Palette::laser));
}

void Arrow(Painter& p, Vector2 from, Vector2 to, Color colour) {
    // `d` points along the arrow and `n` across it. The two ends must differ, or there is no
    // direction to take.
    const Vector2 d = (to - from).normalized();
    const Vector2 n(-d.y, d.x);
    const Shape shaft = Shape::Segment(from, to - d * 4.0f, 6);
    // The tip lies 4 units past `to` and the base 10 before it, while the shaft stops 4 short, so
    // its end is hidden in the head. From {88, 62} to {112, 62} the shaft ends at x = 108 and the
    // head runs from 102 to 116.
    const Shape head = Shape::Polygon({to + d * 4.0f, to - d * 10.0f + n * 9.0f, to - d * 10.0f - n * 9.0f});
    // Joining the parts before growing them gives one rim round the outline, with no white line
    // between shaft and head.
    p.Fill(shaft.Union(head).Grow(3), Paint::Solid(kWhite));
    p.Fill(shaft.Union(head), Paint::Solid(colour));
}

Bitmap DrawLaserGuide() {
    Painter p(600, 360, 200.0f);
    PageCard(p);
    Stick(p, {48, 72}, {12, -8});
    Arrow(p, {92, 64}, {118, 50}, Palette::mocha);
    RedDot(p, {150, 44});
    // The laser button under the dot, as it sits on the screen.
    const Shape button = Shape::Circle({150, 88}, 16);
    p.Fill(button.Grow(3), Paint::Solid(kWhite));
    p.Fill(button, Paint::Solid(Palette::coral));
    p.Fill(Shape::Segment({142, 96}, {156, 82}, 5), Paint::Solid(Palette::cocoa));
    p.Fill(Shape::Circle({157, 81}, 3.5f), Paint::Solid(Palette::laser));
    return p.ToBitmap("level-guide-laser");
}

Bitmap DrawCameraGuide() {
    Painter p(600, 360, 200.0f);
    PageCard(p);
    for (float x : {60.0f, 140.0f}) {
        const Shape body = Shape::RoundedRect({x - 26, 42}, {x + 26, 82}, 7);
        const Shape lens = Shape::Circle({x, 62}, 11);
        p.Fill(body.Grow(3), Paint::Solid(kWhite));
        p.Fill(body, Paint::Solid(Palette::sky));
        p.Fill(lens, Paint::Solid(kWhite));
        p.Fill(Shape::Circle({x, 62}, 6), Paint::Solid(Palette::cocoa));
        // Overlaps the body's top edge by 2 units in the same colour, so the two read as one
        // shape.
        p.Fill(Shape::RoundedRect({x - 10, 34}, {x + 6, 44}, 3), Paint::Solid(Palette::sky));
    }
    // Drawn after both cameras because its tip, at x = 116, reaches over the second body, which
    // starts at 114.
    Arrow(p, {88, 62}, {112, 62}, Palette::mocha);
    return p.ToBitmap("level-guide-camera");
}

Bitmap DrawBanGuide() {
    Painter p(600, 360, 200.0f);
    PageCard(p);
    // A water bowl under a red "no entry" sign.
    const Shape bowl = Shape::Ellipse({100, 74}, {44, 16});
    p.Fill(bowl.Grow(3), Paint::Solid(kWhite));
    p.Fill(bowl, Paint::Solid(Palette::sky));
    p.Fill(Shape::Ellipse({100, 68}, {34, 8}), Paint::Solid(Palette::WithAlpha(kWhite, 0.7f)));
    const Shape sign = Shape::Circle({100, 44}, 30).Subtract(Shape::Circle({100, 44}, 21));
    // The ends lie about 25.5 units from the sign's centre, between the ring's radii of 21 and 30,
    // so bar and ring join without a gap.
    const Shape bar = Shape::Segment({82, 62}, {118, 26}, 8);
    p.Fill(sign.Union(bar).Grow(3), Paint::Solid(kWhite));
    p.Fill(sign.Union(bar), Paint::Solid(Palette::coral));
    return p.ToBitmap("level-guide-ban");
}

Bitmap DrawQuietGuide() {
    Painter p(600, 360, 200.0f);
    PageCard(p);
    // The laser switched off, and the cat's eye free to look around.
    const Shape pen = Shape::Segment({36, 86}, {84, 38}, 12);
    p.Fill(pen.Grow(3), Paint::Solid(kWhite));
    p.Fill(pen, Paint::Solid(Palette::stone));
    // The stroke crosses the pen, so it and its rim have to come after the pen's fills.
    p.Fill(Shape::Segment({34, 36}, {86, 88}, 7).Grow(2), Paint::Solid(kWhite));
    p.Fill(Shape::Segment({34, 36}, {86, 88}, 7), Paint::Solid(Palette::coral));
    const Shape eye = Shape::Ellipse({146, 60}, {34, 22});
    p.Fill(eye.Grow(3), Paint::Solid(kWhite));
    p.Fill(eye, Paint::Solid(Palette::eye));
    // The pupil sits 10 units right of the eye's centre, which makes the eye look aside.
    p.Fill(Shape::Ellipse({156, 60}, {6, 18}), Paint::Solid(Palette::cocoa));
    for (int i = 0; i < 3; ++i) {
        // With y downwards, minus a quarter of the circle is up divided by nothing else: i = 1
        // points straight up and the other two lean 0.5 radians to either side. The strokes start
        // 30 units out, clear of the eye's rim at 22 + 3 = 25.
        const float a = -kPi * 0.5f + (static_cast<float>(i) - 1.0f) * 0.5f;
        const Vector2 d(std::cos(a), std::sin(a));
        p.Fill(Shape::Segment(Vector2(146, 60) + d * 30.0f, Vector2(146, 60) + d * 40.0f, 5),
               Paint::Solid(Palette::mocha));
    }
    return p.ToBitmap("level-guide-quiet");
}

// This and the wrappers below fix GameArt's arguments, since Shared takes functions without
// parameters.
Bitmap ArtLaserOn() {
    return GameArt::LaserIcon(true, 192);
}
Bitmap ArtLaserOff() {
    return GameArt::LaserIcon(false, 192);
}
Bitmap ArtCameraPrevious() {
    return GameArt::CameraArrow(false, 160);
}
Bitmap ArtCameraNext() {
    return GameArt::CameraArrow(true, 160);
}
Bitmap ArtBack() {
    return GameArt::BackButton(160);
}
Bitmap ArtReset() {
    return GameArt::ResetButton(160);
}
Bitmap ArtJoystickBase() {
    return GameArt::JoystickBase(256);
}
Bitmap ArtJoystickKnob() {
    return GameArt::JoystickKnob(128);
}
Bitmap ArtBanner() {
    return GameArt::Banner(768, 240);
}
} // namespace

SpritePtr Ring() {
    return Shared("ring", 256, 256, DrawRing);
}
SpritePtr RingTrack() {
    return Shared("ring-track", 256, 256, DrawRingTrack);
}
SpritePtr Eye() {
    return Shared("eye", 128, 128, DrawEye);
}
SpritePtr Chevron() {
    return Shared("chevron", 128, 128, DrawChevron);
}
SpritePtr Clock() {
    return Shared("clock", 128, 128, DrawClock);
}
SpritePtr Flag() {
    return Shared("flag", 128, 128, DrawFlag);
}
SpritePtr NoEntry() {
    return Shared("no-entry", 128, 128, DrawNoEntry);
}
SpritePtr LaserGuide() {
    return Shared("guide-laser", 600, 360, DrawLaserGuide);
}
SpritePtr CameraGuide() {
    return Shared("guide-camera", 600, 360, DrawCameraGuide);
}
SpritePtr BanGuide() {
    return Shared("guide-ban", 600, 360, DrawBanGuide);
}
SpritePtr QuietGuide() {
    return Shared("guide-quiet", 600, 360, DrawQuietGuide);
}
SpritePtr LaserOn() {
    return Shared("laser-on", 192, 192, ArtLaserOn);
}
SpritePtr LaserOff() {
    return Shared("laser-off", 192, 192, ArtLaserOff);
}
SpritePtr CameraPrevious() {
    return Shared("camera-previous", 160, 160, ArtCameraPrevious);
}
SpritePtr CameraNext() {
    return Shared("camera-next", 160, 160, ArtCameraNext);
}
SpritePtr Back() {
    return Shared("back", 160, 160, ArtBack);
}
SpritePtr Reset() {
    return Shared("reset", 160, 160, ArtReset);
}
SpritePtr JoystickBase() {
    return Shared("joystick-base", 256, 256, ArtJoystickBase);
}
SpritePtr JoystickKnob() {
    return Shared("joystick-knob", 128, 128, ArtJoystickKnob);
}
SpritePtr Banner() {
    return Shared("banner", 768, 240, ArtBanner);
}
SpritePtr Confetti(int index) {
    // In C++ the remainder of a negative number is negative or zero, so the count is added and the
    // remainder taken again. With a count of 5, -1 would become 4 and 7 would become 2. Wrapping
    // before the key is made lets equal pieces share one cache entry.
    index = ((index % GameArt::ConfettiCount) + GameArt::ConfettiCount) % GameArt::ConfettiCount;
    return ShellArt::Cached("level-confetti-" + std::to_string(index), 64, 64,
                            [index] { return GameArt::ConfettiPiece(index, 64); });
}

} // namespace LevelArt
