// The cat's face in four moods, the bubble it sits in, and the page icon.
#include "content/art/GameArt.h"
#include "content/art/Sticker.h"
#include <cmath>

namespace GameArt {
namespace {
constexpr float Pi = 3.14159265f;

enum class Eyes { Content, Wide, Curious, Sleepy };

// Features are placed in offsets from the face's centre with y growing downwards, so the ears have
// negative y. At() scales and moves a point, S() only scales a length. With centre (50, 57) and
// scale 1.05, At(0, 2) is (50, 59.1).
struct Face {
    Vector2 centre;
    float scale; // 1 draws the face about 70 units wide
    Vector2 At(float x, float y) const { return centre + Vector2(x, y) * scale; }
    float S(float v) const { return v * scale; }
};

// Only the left ear has coordinates. The right one is its mirror image about the vertical line
// through the face's centre, so the two can't drift apart.
Shape Ear(const Face& f, bool right) {
    // Shrunk then grown, for soft rounded tips.
    Shape ear = Shape::Polygon({f.At(-30, -4), f.At(-25, -36), f.At(-6, -22)}).Grow(f.S(3.5f));
    return right ? ear.MirrorX(f.centre.x) : ear;
}

// One united shape, so whatever is drawn around the head follows a single silhouette with no seam
// at the ears. At scale 1 the ellipse runs from x -34 to 34.
Shape Head(const Face& f) {
    return Shape::Ellipse(f.At(0, 2), {f.S(34), f.S(28)}).Union(Ear(f, false)).Union(Ear(f, true));
}

// Both eyes are the same drawing at x -13 and +13, not mirrored, so highlights and glancing pupils
// point the same way in each. Within an eye the fills go from back to front.
void DrawEyes(Painter& p, const Face& f, Eyes eyes) {
    const Paint ink = Paint::Solid(Palette::cocoa);
    for (int side = -1; side <= 1; side += 2) {
        const Vector2 c = f.At(13.0f * static_cast<float>(side), -2);
        switch (eyes) {
        case Eyes::Content: // ^ ^ : eyes closed in a smile
            // With y downwards, the angles from Pi to 2 * Pi are the upper half of the circle,
            // which gives the arch. Trimming 0.5 radians off each end keeps it a short curve.
            p.Fill(Shape::Arc(c + Vector2(0, f.S(3)), f.S(6.5f), Pi + 0.5f, 2 * Pi - 0.5f, f.S(3.6f)), ink);
            break;
        case Eyes::Wide: { // big dark pupils fixed on the dot
            const Shape iris = Shape::Circle(c, f.S(8.5f));
            // The grown copy goes first, so just its outer 1.2 units stay visible as a dark rim.
            // The pupil of 6.5 on an iris of 8.5 then leaves a ring 2 units wide.
            p.Fill(iris.Grow(f.S(1.2f)), ink);
            p.Fill(iris, Paint::Solid(Palette::eye));
            p.Fill(Shape::Circle(c, f.S(6.5f)), ink);
            p.Fill(Shape::Circle(c + Vector2(f.S(-2.5f), f.S(-2.8f)), f.S(2.3f)),
                   Paint::Solid(Color::white()));
            p.Fill(Shape::Circle(c + Vector2(f.S(2.5f), f.S(2.5f)), f.S(1.0f)), Paint::Solid(Color::white()));
            break;
        }
        case Eyes::Curious: { // round eyes glancing up and aside
            const Shape iris = Shape::Circle(c, f.S(7.5f));
            p.Fill(iris.Grow(f.S(1.2f)), ink);
            p.Fill(iris, Paint::Solid(Palette::eye));
            // A narrow upright pupil moved right and up by the same 2.2 units gives the sideways
            // glance.
            p.Fill(Shape::Ellipse(c + Vector2(f.S(2.2f), f.S(-2.2f)), {f.S(2.6f), f.S(4.6f)}), ink);
            p.Fill(Shape::Circle(c + Vector2(f.S(-2.5f), f.S(-3.0f)), f.S(1.7f)),
                   Paint::Solid(Color::white()));
            break;
        }
        case Eyes::Sleepy: { // half-closed lids: patient, waiting
            const Shape iris = Shape::Circle(c, f.S(7.5f));
            // Everything above this box is cut away. It starts 2.5 units above the eye's centre,
            // so an iris of radius 7.5 keeps the lower 10 of its 15 units.
            const Shape lower =
                Shape::RoundedRect(c + Vector2(f.S(-10), f.S(-2.5f)), c + Vector2(f.S(10), f.S(10)), 0);
            p.Fill(iris.Grow(f.S(1.2f)).Intersect(lower.Grow(f.S(1.2f))), ink);
            p.Fill(iris.Intersect(lower), Paint::Solid(Palette::eye));
            p.Fill(Shape::Ellipse(c + Vector2(0, f.S(1.5f)), {f.S(2.0f), f.S(4.2f)}).Intersect(lower), ink);
            // The lid goes last, as it has to cover the straight cut edge of the iris and pupil.
            p.Fill(Shape::Segment(c + Vector2(f.S(-8.0f), f.S(-2.5f)), c + Vector2(f.S(8.0f), f.S(-2.5f)),
                                  f.S(2.4f)),
                   ink);
            break;
        }
        }
    }
}

// Paints over whatever is there, from back to front: head, inner ears, stripes, muzzle, nose,
// mouth, whiskers, eyes. A feature moved earlier in this order can vanish under a later one.
void DrawCatFace(Painter& p, const Face& f, Eyes eyes) {
    const Shape head = Head(f);
    Sticker::Draw(p, head, Sticker::Lit(head, Palette::fur, 0.12f), f.S(4.5f));
    // Inner ears.
    for (bool right : {false, true}) {
        // The same corner layout as Ear() but further in, its tip at y -28 instead of -36, so a
        // rim of fur stays around it. Change the two together.
        Shape inner = Shape::Polygon({f.At(-25, -8), f.At(-23, -28), f.At(-11, -19)}).Grow(f.S(1.5f));
        p.Fill(right ? inner.MirrorX(f.centre.x) : inner, Paint::Solid(Palette::rose));
    }
    // Tabby stripes on the forehead, kept inside the head.
    const Paint stripe = Paint::Solid(Palette::furDark);
    p.FillClipped(Shape::Segment(f.At(0, -24), f.At(0, -14), f.S(4.2f)), head, stripe);
    p.FillClipped(Shape::Segment(f.At(-8, -22), f.At(-6, -14), f.S(3.6f)), head, stripe);
    p.FillClipped(Shape::Segment(f.At(8, -22), f.At(6, -14), f.S(3.6f)), head, stripe);
    // The cheek stripes start at x -36 and 36, outside the ellipse's 34, so they need the clipping
    // to end at the head's edge.
    p.FillClipped(Shape::Segment(f.At(-36, 4), f.At(-28, 5), f.S(3.2f)), head, stripe);
    p.FillClipped(Shape::Segment(f.At(36, 4), f.At(28, 5), f.S(3.2f)), head, stripe);
    // Muzzle, nose, the "w" mouth and whiskers.
    const Shape muzzle = Shape::Circle(f.At(-7, 13), f.S(9.5f)).Union(Shape::Circle(f.At(7, 13), f.S(9.5f)));
    p.Fill(muzzle, Paint::Solid(Palette::muzzle));
    p.Fill(Shape::Polygon({f.At(-4.0f, 5.5f), f.At(4.0f, 5.5f), f.At(0, 10)}).Grow(f.S(1.4f)),
           Paint::Solid(Palette::nose));
    const Paint ink = Paint::Solid(Palette::cocoa);
    // The angles from 0 to Pi are the lower half here. Centres 3.6 either side of the middle with
    // radius 3.6 make both arcs meet at x 0, forming the "w".
    p.Fill(Shape::Arc(f.At(-3.6f, 11.5f), f.S(3.6f), 0.2f, Pi - 0.1f, f.S(2.0f)), ink);
    // The trims are swapped against the left arc, so that the mouth stays symmetric: 0.2 at the
    // middle and 0.1 at the outer end.
    p.Fill(Shape::Arc(f.At(3.6f, 11.5f), f.S(3.6f), 0.1f, Pi - 0.2f, f.S(2.0f)), ink);
    const Paint whisker = Paint::Solid(Palette::WithAlpha(Palette::cocoa, 0.55f));
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        p.Fill(Shape::Segment(f.At(s * 17, 10), f.At(s * 33, 7), f.S(1.5f)), whisker);
        // Not clipped on purpose of shape: at y 16 the head's ellipse is only about 29 units wide
        // to each side, so the tip at 33 runs past the fur.
        p.Fill(Shape::Segment(f.At(s * 17, 14), f.At(s * 33, 16), f.S(1.5f)), whisker);
    }
    DrawEyes(p, f, eyes);
}

// Two circles for the lobes over a triangle for the point. For r 7.5, k is 3.75 and the lobes have
// radius 3.94, so they just overlap in the middle, and the point lies 8.25 below c.
Shape Heart(Vector2 c, float r) {
    const float k = r * 0.5f;
    return Shape::Circle(c + Vector2(-k, -k * 0.3f), k * 1.05f)
        .Union(Shape::Circle(c + Vector2(k, -k * 0.3f), k * 1.05f))
        .Union(Shape::Polygon(
            {c + Vector2(-r * 0.98f, 0.0f), c + Vector2(r * 0.98f, 0.0f), c + Vector2(0, r * 1.1f)}));
}

// The little round badge in the corner that names the mood at a glance.
void DrawBadge(Painter& p, int index) {
    // The disc spans x 65 to 93 and y 7 to 35, leaving 7 units to the picture's edge for its
    // outline.
    const Vector2 c(79.0f, 21.0f);
    const Shape disc = Shape::Circle(c, 14.0f);
    // In the order of StatusIndex. The index is used unchecked, so the caller must pass 0 to 3, as
    // StatusPicture does.
    const Color colours[] = {Palette::rose, Palette::paper, Palette::sky, Palette::lavender};
    Sticker::Draw(p, disc, Sticker::Lit(disc, colours[index]), 3.5f);
    const Paint white = Paint::Solid(Color::white());
    switch (index) {
    case StatusIdle:
        p.Fill(Heart(c + Vector2(0, -0.5f), 7.5f), white);
        break;
    case StatusFocusing:
        // Both ends of the gradient share one colour and only the alpha falls to 0 at the rim, so
        // the glow fades out without a visible edge.
        p.Fill(Shape::Circle(c, 10.0f), Paint::Radial(c, Palette::WithAlpha(Palette::laser, 0.55f), 10.0f,
                                                      Palette::WithAlpha(Palette::laser, 0.0f)));
        p.Fill(Shape::Circle(c, 4.6f), Paint::Solid(Palette::laser));
        p.Fill(Shape::Circle(c + Vector2(-1.4f, -1.4f), 1.4f), white);
        break;
    case StatusListening: // a question mark
        // The hook runs from the left over the top and ends near (2.1, 0.9) from c, where the
        // short segment below takes over.
        p.Fill(Shape::Arc(c + Vector2(0, -3.2f), 4.6f, Pi * 1.05f, Pi * 2.35f, 3.6f), white);
        p.Fill(Shape::Segment(c + Vector2(1.5f, 1.0f), c + Vector2(0.0f, 3.5f), 3.6f), white);
        p.Fill(Shape::Circle(c + Vector2(0.0f, 8.4f), 2.1f), white);
        break;
    default: // three dots
        for (int i = -1; i <= 1; ++i)
            p.Fill(Shape::Circle(c + Vector2(static_cast<float>(i) * 6.0f, 0.5f), 2.4f), white);
        break;
    }
}
} // namespace

Bitmap StatusPicture(int index, int size) {
    static const char* const names[] = {"status_idle", "status_focusing", "status_listening",
                                        "status_waiting"};
    static const Eyes eyes[] = {Eyes::Content, Eyes::Wide, Eyes::Curious, Eyes::Sleepy};
    // An index out of range falls back to idle. This must come before the lookups in eyes, names
    // and the badge colours, which have four entries each.
    if (index < 0 || index >= StatusCount) index = StatusIdle;
    Painter p(size, size, 100.0f);
    // The face sits left of and below the middle to leave the upper right corner to the badge,
    // which is drawn after it and may overlap an ear.
    DrawCatFace(p, {{46.0f, 58.0f}, 1.0f}, eyes[index]);
    DrawBadge(p, index);
    return p.ToBitmap(names[index]);
}

// Pushed in index order, so a StatusIndex value can be used directly as the position in the
// result.
std::vector<Bitmap> StatusPictures(int size) {
    std::vector<Bitmap> all;
    for (int i = 0; i < StatusCount; ++i)
        all.push_back(StatusPicture(i, size));
    return all;
}

Bitmap StatusBubble(int size) {
    Painter p(size, size, 100.0f);
    // The tail's base at y 78 lies inside the box, which ends at 82, so the union has no line
    // between them. The tip points down at y 93.
    const Shape bubble = Shape::RoundedRect({8, 6}, {92, 82}, 26)
                             .Union(Shape::Polygon({{40, 78}, {60, 78}, {50, 93}}).Grow(1.5f));
    Sticker::Draw(p, bubble, Paint::Solid(Palette::paper), 3.5f);
    // The box starting at y 50 keeps just the lower half of the outline, so the sand line reads as
    // shading under the bubble instead of a full frame.
    p.Fill(bubble.Outline(1.2f).Intersect(Shape::RoundedRect({0, 50}, {100, 100}, 0)),
           Paint::Solid(Palette::WithAlpha(Palette::sand, 0.8f)));
    return p.ToBitmap("status_bubble");
}

Bitmap PageIcon(int size) {
    Painter p(size, size, 100.0f);
    const Shape tile = Shape::RoundedRect({4, 4}, {96, 96}, 22);
    p.Fill(tile, Paint::Linear({0, 4}, Palette::butter, {0, 96}, Palette::apricot));
    DrawCatFace(p, {{50.0f, 57.0f}, 1.05f}, Eyes::Wide);
    const Vector2 dot(80.0f, 82.0f);
    p.Fill(Shape::Circle(dot, 12.0f), Paint::Radial(dot, Palette::WithAlpha(Palette::laser, 0.6f), 12.0f,
                                                    Palette::WithAlpha(Palette::laser, 0.0f)));
    // Order matters: the glow, then a white disc of radius 7.5, then the dot of 5.5, which leaves
    // a white ring 2 units wide.
    p.Fill(Shape::Circle(dot, 5.5f).Grow(2.0f), Paint::Solid(Color::white()));
    p.Fill(Shape::Circle(dot, 5.5f), Paint::Solid(Palette::laser));
    return p.ToBitmap("page_icon");
}
} // namespace GameArt
