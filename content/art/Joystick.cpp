// The on-screen stick: a see-through base and a knob to hold.
#include "content/art/GameArt.h"
#include "content/art/Sticker.h"

namespace GameArt {
// The fills are mostly clear, from 12% at the centre to 30% at the rim, so the nearly opaque white
// outline is what marks the stick's reach.
Bitmap JoystickBase(int size) {
    Painter p(size, size, 100.0f);
    const Shape base = Shape::Circle({50, 50}, 45);
    // See-through, so the room stays visible under the thumb.
    p.Fill(base, Paint::Radial({50, 50}, Palette::WithAlpha(Palette::cocoa, 0.12f), 45,
                               Palette::WithAlpha(Palette::cocoa, 0.3f)));
    p.Fill(base.Outline(2.5f), Paint::Solid(Palette::WithAlpha(Color::white(), 0.9f)));
    p.Fill(Shape::Circle({50, 50}, 30).Outline(1.2f),
           Paint::Solid(Palette::WithAlpha(Color::white(), 0.35f)));
    const Paint arrow = Paint::Solid(Palette::WithAlpha(Color::white(), 0.8f));
    // One arrow is drawn at the top and turned about the centre by a quarter turn each time; at i
    // = 2 its point (50, 9) lands on (50, 91).
    for (int i = 0; i < 4; ++i) {
        const Shape tip = Shape::Polygon({{50, 9}, {57, 17}, {43, 17}}).Grow(1.2f);
        p.Fill(tip.Rotate({50, 50}, 1.5707963f * static_cast<float>(i)), arrow);
    }
    return p.ToBitmap("joystick_base");
}

Bitmap JoystickKnob(int size) {
    Painter p(size, size, 100.0f);
    const Shape knob = Shape::Circle({50, 50}, 38);
    // The gradient's centre lies up and to the left of the knob's own, on the same side as the
    // shine below, so the knob looks domed and lit from there.
    Sticker::Draw(p, knob, Paint::Radial({42, 38}, Palette::peach, 46, Palette::orange), 5.0f);
    p.FillClipped(Shape::Ellipse({44, 32}, {20, 11}), knob,
                  Paint::Solid(Palette::WithAlpha(Color::white(), 0.35f)));
    p.Fill(Shape::Circle({50, 52}, 12).Outline(2.0f), Paint::Solid(Palette::WithAlpha(Color::white(), 0.5f)));
    return p.ToBitmap("joystick_knob");
}

} // namespace GameArt
