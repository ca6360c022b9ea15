/*
 * Paints the menu pictures from vector shapes. A paint function opens a Painter with a fixed width
 * in units, so the same coordinates serve any pixel size, fills its shapes from back to front and
 * returns a named bitmap; y grows downwards. The plain icons are pure white so that the image
 * colour can tint them, while the background, the laser dot and the level cards bring their own
 * colours. Cached wraps such a function in a sprite, puts the painting off and shares the result
 * by key.
 */
#include "content/shell/ShellArt.h"
#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sticker.h"
#include <cmath>
#include <map>
#include <memory>

namespace ShellArt {
namespace {
constexpr float kPi = 3.14159265f;

Shape PawPrint(Vector2 c, float s) {
    Shape pad = Shape::Ellipse(c + Vector2(0, s * 0.35f), {s * 0.55f, s * 0.45f});
    for (int i = 0; i < 4; ++i) {
        // The toes fan out at -0.9, -0.3, 0.3 and 0.9 radians from straight up. The inner two end
        // up about 0.72 s above the centre and the outer two about 0.5 s, which gives the arch.
        const float a = (-0.75f + 0.5f * static_cast<float>(i)) * 1.2f;
        pad = pad.Union(
            Shape::Ellipse(c + Vector2(std::sin(a) * s * 0.85f, -std::cos(a) * s * 0.65f - s * 0.1f),
                           {s * 0.2f, s * 0.26f}));
    }
    return pad;
}

// Seven rounded strokes per digit, in a 10 x 18 box.
void DrawDigit(Painter& p, int digit, Vector2 origin, float scale, const Paint& paint) {
    static const unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const Vector2 pts[6] = {{0, 0}, {10, 0}, {10, 9}, {10, 18}, {0, 18}, {0, 9}};
    // Each pair names the two points a stroke joins, and bit s of the digit's entry switches
    // stroke s on. Stroke 0 joins points 0 and 1, the top bar from (0, 0) to (10, 0). Reordering
    // these rows would break the table above.
    const int ends[7][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {5, 2}};
    const unsigned char bits = kSegments[digit % 10];
    for (int s = 0; s < 7; ++s) {
        if (!(bits & (1 << s))) continue;
        const Vector2 a = origin + pts[ends[s][0]] * scale;
        const Vector2 b = origin + pts[ends[s][1]] * scale;
        p.Fill(Shape::Segment(a, b, 3.2f * scale), paint);
    }
}

// Head to the left, tail to the right, so on a level card the cat faces the red dot. Joining the
// parts into one shape lets them share a single fill and a single shadow.
Shape CatSilhouette(Vector2 c, float s) {
    Shape body = Shape::Ellipse(c + Vector2(0, s * 0.55f), {s * 0.9f, s * 0.55f});
    Shape head = Shape::Circle(c + Vector2(-s * 0.75f, -s * 0.05f), s * 0.45f);
    Shape earL = Shape::Polygon({c + Vector2(-s * 1.12f, -s * 0.2f), c + Vector2(-s * 1.05f, -s * 0.75f),
                                 c + Vector2(-s * 0.8f, -s * 0.4f)});
    Shape earR = Shape::Polygon({c + Vector2(-s * 0.7f, -s * 0.42f), c + Vector2(-s * 0.45f, -s * 0.78f),
                                 c + Vector2(-s * 0.35f, -s * 0.2f)});
    Shape tail = Shape::Arc(c + Vector2(s * 0.9f, s * 0.1f), s * 0.45f, kPi * 0.5f, kPi * 1.6f, s * 0.16f);
    return body.Union(head).Union(earL).Union(earR).Union(tail);
}

// The length must match the modulo 10 in LevelCard. Some tints occur twice, so a tint alone does
// not identify a level.
const Color kCardTints[10] = {Palette::peach, Palette::mint,    Palette::sky,      Palette::butter,
                              Palette::rose,  Palette::apricot, Palette::lavender, Palette::sky,
                              Palette::mint,  Palette::butter};
} // namespace

Bitmap Background(int width, int height) {
    Painter p(width, height, 640.0f);
    const float h = p.unitsHigh();
    // Reaches 10 units past the picture on all sides, so the smoothed edge of the shape falls
    // outside it.
    p.Fill(Shape::RoundedRect({-10, -10}, {650, h + 10}, 0),
           Paint::Linear({0, 0}, Palette::paper, {0, h}, Color::Lerp(Palette::cream, Palette::peach, 0.35f)));
    const Vector2 paws[] = {{70, 60}, {150, 230}, {300, 90}, {420, 240}, {560, 70}, {610, 200}};
    // Paws turn about their own centres, from -0.8 radians for the first to 1.2 for the last, so
    // the pattern does not look stamped.
    for (size_t i = 0; i < sizeof paws / sizeof paws[0]; ++i)
        p.Fill(PawPrint(paws[i], 14.0f).Rotate(paws[i], 0.4f * static_cast<float>(i) - 0.8f),
               Paint::Solid(Palette::WithAlpha(Palette::apricot, 0.13f)));
    return p.ToBitmap("shell-background");
}

Bitmap RoundRect(int size) {
    Painter p(size, size, 100.0f);
    // A margin of 2 and a radius of 24 put the end of the corners 26 units in. A sprite stretched
    // by its borders needs at least 26 percent of the size as border, or the corners distort.
    p.Fill(Shape::RoundedRect({2, 2}, {98, 98}, 24), Paint::Solid(Color::white()));
    return p.ToBitmap("shell-roundrect");
}

Bitmap Disc(int size) {
    Painter p(size, size, 100.0f);
    p.Fill(Shape::Circle({50, 50}, 48), Paint::Solid(Color::white()));
    return p.ToBitmap("shell-disc");
}

Bitmap Gear(int size) {
    Painter p(size, size, 100.0f);
    Shape gear = Shape::Circle({50, 50}, 30);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const Vector2 d(std::cos(a), std::sin(a));
        // The teeth start at 28, inside the disc of radius 30, so no gap opens between tooth and
        // body.
        gear = gear.Union(Shape::Segment(Vector2(50, 50) + d * 28.0f, Vector2(50, 50) + d * 38.0f, 13.0f));
    }
    // The hole is cut after the teeth are joined and stays transparent, so whatever lies behind
    // shows through.
    p.Fill(gear.Subtract(Shape::Circle({50, 50}, 13)), Paint::Solid(Color::white()));
    return p.ToBitmap("shell-gear");
}

Bitmap Cross(int size) {
    Painter p(size, size, 100.0f);
    p.Fill(Shape::Segment({28, 28}, {72, 72}, 13).Union(Shape::Segment({72, 28}, {28, 72}, 13)),
           Paint::Solid(Color::white()));
    return p.ToBitmap("shell-cross");
}

Bitmap Arrow(int size) {
    Painter p(size, size, 100.0f);
    p.Fill(Shape::Polyline({{56, 24}, {30, 50}, {56, 76}}, 13).Union(Shape::Segment({32, 50}, {74, 50}, 13)),
           Paint::Solid(Color::white()));
    return p.ToBitmap("shell-arrow");
}

Bitmap Power(int size) {
    Painter p(size, size, 100.0f);
    // The arc covers 1.56 pi and leaves a gap of about 79 degrees, centred at the top, where the
    // upright bar stands.
    p.Fill(
        Shape::Arc({50, 53}, 26, -kPi * 0.28f, kPi * 1.28f, 11).Union(Shape::Segment({50, 18}, {50, 48}, 11)),
        Paint::Solid(Color::white()));
    return p.ToBitmap("shell-power");
}

Bitmap LaserDot(int size) {
    Painter p(size, size, 100.0f);
    // The glow reaches zero opacity at 48, exactly the circle's radius, so no rim is visible.
    p.Fill(Shape::Circle({50, 50}, 48), Paint::Radial({50, 50}, Palette::WithAlpha(Palette::laser, 0.55f), 48,
                                                      Palette::WithAlpha(Palette::laser, 0)));
    p.Fill(Shape::Circle({50, 50}, 15),
           Paint::Radial({46, 46}, Color::FromBytes(255, 190, 180), 16, Palette::laser));
    return p.ToBitmap("shell-laser");
}

Bitmap LevelCard(int index, int width, int height) {
    Painter p(width, height, 512.0f);
    const float h = p.unitsHigh();
    // The remainder of a negative number is negative in C++, so 10 is added and the remainder
    // taken again: -3 gives 7, and 12 gives 2.
    const Color tint = kCardTints[static_cast<size_t>(((index % 10) + 10) % 10)];
    // Wall, floor, a window and a rug: a room in three shapes.
    p.Fill(Shape::RoundedRect({0, 0}, {512, h}, 0),
           Paint::Linear({0, 0}, Color::Lerp(tint, Color::white(), 0.55f), {0, h},
                         Color::Lerp(tint, Color::white(), 0.25f)));
    p.Fill(Shape::RoundedRect({0, h * 0.68f}, {512, h}, 0),
           Paint::Solid(Color::Lerp(tint, Palette::mocha, 0.35f)));
    p.Fill(Shape::RoundedRect({300, 34}, {440, 130}, 10),
           Paint::Solid(Palette::WithAlpha(Color::white(), 0.85f)));
    p.Fill(Shape::Segment({370, 38}, {370, 126}, 5).Union(Shape::Segment({304, 82}, {436, 82}, 5)),
           Paint::Solid(Palette::WithAlpha(tint, 0.8f)));
    p.Fill(Shape::Ellipse({300, h * 0.86f}, {150, 22}),
           Paint::Solid(Palette::WithAlpha(Color::white(), 0.35f)));
    // The cat and its red dot.
    Shape cat = CatSilhouette({330, h * 0.7f}, 46);
    // The shadow is drawn before the cat so that the body covers its upper part.
    p.Shadow(cat.Translate({0, 4}), 4);
    p.Fill(cat, Paint::Solid(Palette::cocoa));
    p.Fill(Shape::Circle({170, h * 0.86f}, 16), Paint::Solid(Palette::WithAlpha(Palette::laser, 0.35f)));
    p.Fill(Shape::Circle({170, h * 0.86f}, 7), Paint::Solid(Palette::laser));
    // The level's number, as the player counts (from 1), on a white badge.
    const int number = index + 1;
    // Room for two digits, which serves numbers up to 99.
    const int digits = number >= 10 ? 2 : 1;
    const float scale = 4.2f;
    const float digitWidth = 10 * scale, gap = 5 * scale;
    const float total = digits * digitWidth + (digits - 1) * gap;
    Shape badge = Shape::Circle({96, 92}, 70);
    Sticker::Draw(p, badge, Paint::Solid(Palette::paper));
    const Paint ink = Paint::Solid(Palette::cocoa);
    // Centres the number on the badge at x 96. One digit is 42 wide and starts at 75; two take 42
    // + 21 + 42 = 105 and start at 43.5 and 106.5. Subtracting 9 * scale, half the digit height,
    // centres it vertically.
    float x = 96 - total / 2;
    if (digits == 2) {
        DrawDigit(p, number / 10, {x, 92 - 9 * scale}, scale, ink);
        x += digitWidth + gap;
    }
    DrawDigit(p, number % 10, {x, 92 - 9 * scale}, scale, ink);
    return p.ToBitmap("level-card-" + std::to_string(index));
}

// The key alone decides: a second call with a known key returns the first sprite, whatever size,
// paint or border it passes. Anything that changes the picture therefore belongs in the key, as
// the level number does for the cards. Sprites stay in the map until the program ends.
SpritePtr Cached(const std::string& key, int width, int height, std::function<Bitmap()> paint, float border) {
    static std::map<std::string, SpritePtr> made;
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    SpriteBorder b;
    b.left = b.right = b.top = b.bottom = border;
    // The size is given up front, while the painting waits in the lambda, which owns its copies of
    // key and paint because it can run after this call has returned.
    auto picture = Bitmap::Deferred(key, width, height, [key, paint = std::move(paint)] {
        Bitmap bitmap = paint();
        // Replaces the name set by the paint function, so bitmap, sprite and map entry agree on
        // the key.
        bitmap.name = key;
        return bitmap;
    });
    SpritePtr sprite = ::Sprite::Create(std::move(picture), key, b);
    made[key] = sprite;
    return sprite;
}
} // namespace ShellArt
