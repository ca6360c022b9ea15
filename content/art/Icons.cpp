// HUD and level-button icons.
#include "content/art/GameArt.h"
#include "content/art/Sticker.h"
#include <cmath>

namespace GameArt {
namespace {
constexpr float Pi = 3.14159265f;

// A round button face with a glyph on it.
void ButtonDisc(Painter& p, Color colour) {
    // The shared base of the round buttons. Callers draw it first, because it would cover a glyph
    // already there.
    const Shape disc = Sticker::Disc();
    Sticker::Draw(p, disc, Sticker::Lit(disc, colour, 0.22f));
    // A soft shine across the top third.
    p.FillClipped(Shape::Ellipse({50, 28}, {28, 13}), disc,
                  Paint::Solid(Palette::WithAlpha(Color::white(), 0.22f)));
}

// The size is half the height and also the depth of the point. For size 11 at (71, 52) pointing
// right, the corners are (65.5, 41), (76.5, 52) and (65.5, 63).
Shape Chevron(bool pointsRight, Vector2 c, float size, float width) {
    const float s = pointsRight ? 1.0f : -1.0f;
    return Shape::Polyline({c + Vector2(-s * size * 0.5f, -size), c + Vector2(s * size * 0.5f, 0),
                            c + Vector2(-s * size * 0.5f, size)},
                           width);
}

// c is the centre of the body and w its width; the other measures follow from w. For w 32 the body
// is 21.76 high and the lens hole has radius 7.68.
Shape CameraGlyph(Vector2 c, float w) {
    const float h = w * 0.68f;
    const Shape body =
        Shape::RoundedRect(c + Vector2(-w * 0.5f, -h * 0.5f), c + Vector2(w * 0.5f, h * 0.5f), w * 0.16f);
    // The hump's lower edge is at -0.3 h, below the body's top at -0.5 h, so the two overlap and
    // join cleanly.
    const Shape hump = Shape::RoundedRect(c + Vector2(-w * 0.2f, -h * 0.5f - w * 0.14f),
                                          c + Vector2(w * 0.2f, -h * 0.3f), w * 0.06f);
    // The lens is cut out, not painted, so the button's own colour shows through it.
    return body.Union(hump).Subtract(Shape::Circle(c + Vector2(0, w * 0.02f), w * 0.24f));
}
} // namespace

Bitmap LaserIcon(bool on, int size) {
    Painter p(size, size, 100.0f);
    // Off, the button asks to be pressed: a warm disc and the pen aimed at an empty
    // spot where the dot will be, not a greyed, struck-through "disabled" look.
    ButtonDisc(p, on ? Palette::coral : Palette::apricot);
    // The pointer pen lying on a slant, the beam running from its tip to a dot.
    const Vector2 tail(26, 74), tip(47, 53), dot(67, 33);
    // Built here but filled after the beam, so that the pen's white rim and tip cover the beam's
    // start in both states.
    const Shape pen = Shape::Segment(tail, tip, 12.0f);
    if (on) {
        p.Fill(Shape::Circle(dot, 16.0f), Paint::Radial(dot, Palette::WithAlpha(Palette::laser, 0.55f), 16.0f,
                                                        Palette::WithAlpha(Palette::laser, 0.0f)));
        // A wider, half-clear white stroke under the thin one keeps the beam readable against the
        // coral disc.
        p.Fill(Shape::Segment(tip, dot, 7.0f), Paint::Solid(Palette::WithAlpha(Color::white(), 0.6f)));
        p.Fill(Shape::Segment(tip, dot, 3.4f), Paint::Solid(Palette::laser));
        p.Fill(Shape::Circle(dot, 6.0f).Grow(2.5f), Paint::Solid(Color::white()));
        p.Fill(Shape::Circle(dot, 6.0f), Paint::Solid(Palette::laser));
    } else {
        // A hollow ring with a small point marks the same spot the lit dot takes, so the icon
        // doesn't jump when it is switched.
        p.Fill(Shape::Circle(dot, 8.0f).Outline(3.0f), Paint::Solid(Color::white()));
        p.Fill(Shape::Circle(dot, 2.5f), Paint::Solid(Color::white()));
    }
    p.Fill(pen.Grow(3.0f), Paint::Solid(Color::white()));
    p.Fill(pen, Paint::Linear(tail, Palette::cocoa, tip, Palette::mocha));
    // The pen's button, 45% of the way from tail to tip at about (35.5, 64.6). It takes the laser
    // colour only when on.
    p.Fill(Shape::Circle(Vector2::Lerp(tail, tip, 0.45f), 2.8f),
           Paint::Solid(on ? Palette::laser : Palette::paper));
    return p.ToBitmap(on ? "laser_on" : "laser_off");
}

Bitmap Star(bool filled, int size) {
    Painter p(size, size, 100.0f);
    // Growing the star by 4 rounds its points; the other star drawings do the same by smaller
    // amounts.
    const Shape star = Shape::Star({50, 53}, 38, 17).Grow(4.0f);
    if (filled) {
        Sticker::Draw(p, star, Sticker::Lit(star, Palette::gold, 0.45f));
        // A smaller star moved up and to the left serves as the shine. The clip keeps it within
        // the gold.
        p.FillClipped(Shape::Star({46, 47}, 20, 9), star,
                      Paint::Solid(Palette::WithAlpha(Color::white(), 0.35f)));
    } else {
        Sticker::Draw(p, star, Paint::Solid(Palette::sand));
        // The faint darker star inside makes the empty one look hollow, so it differs from the
        // filled one by more than colour.
        p.Fill(Shape::Star({50, 55}, 25, 11).Grow(2.0f),
               Paint::Solid(Palette::WithAlpha(Palette::mocha, 0.18f)));
    }
    return p.ToBitmap(filled ? "star_filled" : "star_empty");
}

Bitmap CameraArrow(bool next, int size) {
    Painter p(size, size, 100.0f);
    ButtonDisc(p, Palette::sky);
    // The sign swaps the sides: next puts the camera at x 42 and the chevron at 71, previous puts
    // them at 58 and 29.
    const float s = next ? 1.0f : -1.0f;
    p.Fill(CameraGlyph({50 - s * 8.0f, 52}, 32), Paint::Solid(Color::white()));
    p.Fill(Chevron(next, {50 + s * 21.0f, 52}, 11.0f, 7.0f), Paint::Solid(Color::white()));
    return p.ToBitmap(next ? "camera_next" : "camera_prev");
}

Bitmap BackButton(int size) {
    Painter p(size, size, 100.0f);
    ButtonDisc(p, Palette::apricot);
    const Paint white = Paint::Solid(Color::white());
    p.Fill(Shape::Segment({34, 50}, {68, 50}, 10.0f), white);
    // The head's corner at (32, 50) lies just past the shaft's end, and both strokes are 10 wide
    // in opaque white, so they merge into one arrow.
    p.Fill(Shape::Polyline({{48, 34}, {32, 50}, {48, 66}}, 10.0f), white);
    return p.ToBitmap("back");
}

Bitmap ResetButton(int size) {
    Painter p(size, size, 100.0f);
    ButtonDisc(p, Palette::mint);
    const Paint white = Paint::Solid(Color::white());
    // Nearly a full turn, the arrowhead leading back into the gap at the top.
    const Vector2 c(50, 52);
    // The arc runs from -0.3 Pi to 1.22 Pi, about 274 degrees, and leaves a gap of about 86
    // degrees at the top. The arrowhead sits at the start angle, so changing it moves both.
    const float radius = 19.0f, start = -Pi * 0.3f;
    p.Fill(Shape::Arc(c, radius, start, Pi * 1.22f, 9.0f), white);
    const Vector2 radial(std::cos(start), std::sin(start));
    // For this start the direction is about (-0.81, -0.59), up and to the left, into the gap.
    const Vector2 ahead(radial.y, -radial.x); // along the arc, against the turn of the angles
    const Vector2 end = c + radial * radius;
    // The tip lies 10 units ahead and the base is 18 across. The base is set back by 2 so that it
    // overlaps the arc's end.
    p.Fill(Shape::Polygon(
               {end + ahead * 10.0f, end + radial * 9.0f - ahead * 2.0f, end - radial * 9.0f - ahead * 2.0f})
               .Grow(1.5f),
           white);
    return p.ToBitmap("reset");
}

Bitmap Lock(int size) {
    Painter p(size, size, 100.0f);
    // A half circle of radius 17 about x 50 ends at x 33 and 67, exactly where the straight legs
    // begin. The legs reach y 52, past the body's top at 46.
    const Shape shackle = Shape::Arc({50, 42}, 17, Pi, 2 * Pi, 9)
                              .Union(Shape::Segment({33, 42}, {33, 52}, 9))
                              .Union(Shape::Segment({67, 42}, {67, 52}, 9));
    const Shape body = Shape::RoundedRect({24, 46}, {76, 86}, 10);
    // Outline and shadow are taken from the union. Done for each part, they would leave a white
    // line between shackle and body.
    const Shape all = shackle.Union(body);
    p.Shadow(all.Grow(4).Translate({0, 2.5f}), 2.5f);
    p.Fill(all.Grow(4), Paint::Solid(Color::white()));
    p.Fill(shackle, Paint::Linear({0, 25}, Palette::stone, {0, 52}, Palette::mocha));
    // Drawn after the shackle to hide the lower ends of its legs.
    p.Fill(body, Sticker::Lit(body, Palette::gold, 0.35f));
    p.Fill(Shape::Circle({50, 62}, 5.5f).Union(Shape::Segment({50, 62}, {50, 74}, 5.5f)),
           Paint::Solid(Palette::cocoa));
    return p.ToBitmap("lock");
}

Bitmap Coin(int size) {
    Painter p(size, size, 100.0f);
    const Shape coin = Shape::Circle({50, 50}, 38);
    Sticker::Draw(p, coin, Sticker::Lit(coin, Palette::gold, 0.4f));
    p.Fill(Shape::Circle({50, 50}, 30).Outline(3.0f),
           Paint::Solid(Palette::WithAlpha(Palette::furDark, 0.55f)));
    // A paw print stamped in the middle.
    const Paint paw = Paint::Solid(Palette::WithAlpha(Palette::paper, 0.95f));
    p.Fill(Shape::Ellipse({50, 58}, {11, 9}), paw);
    // The outer toes sit 7 units lower than the inner ones, curving around the pad.
    const Vector2 toes[] = {{36, 46}, {45, 39}, {55, 39}, {64, 46}};
    for (const Vector2& t : toes)
        p.Fill(Shape::Ellipse(t, {4.6f, 5.6f}), paw);
    return p.ToBitmap("coin");
}
} // namespace GameArt
