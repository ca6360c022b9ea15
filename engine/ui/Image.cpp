/*
 * Builds the triangles for an image from its rectangle, sprite and fill settings. BuildMesh first
 * fits the rectangle to the sprite's proportions where asked, then takes one of three paths: a
 * single quad, a grid of nine parts, or a partial fill made of a quad or a fan. Simple and filled
 * shapes get their texture coordinates from a UVMap laid over the whole fitted rectangle, so a
 * partial fill uncovers part of the picture instead of squeezing it. The mesh is rebuilt from the
 * current fields on each call.
 */
#include "engine/ui/Image.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

void Image::SetFillAmount(float amount) {
    // NaN is tested first because it fails every comparison, so a clamp made of comparisons could
    // let it through into the geometry.
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // With both anchors at one point sizeDelta is the size itself; with the anchors apart it would
    // be added to the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->nativeSize());
}

Vector2 Image::PreferredSize() const {
    return sprite ? sprite->nativeSize() : Graphic::PreferredSize();
}

namespace {
// Maps a point of the drawn rectangle to texture coordinates of the sprite.
struct UVMap {
    Rect area;
    const Sprite* sprite;
    Vector2 operator()(Vector2 p) const {
        // A rectangle without width or height maps to 0 on that axis instead of dividing by zero.
        float u = area.width != 0 ? (p.x - area.x) / area.width : 0.0f;
        float v = area.height != 0 ? (p.y - area.y) / area.height : 0.0f;
        // Local y grows upwards while v counts from the top, hence the flip: a point a quarter of
        // the way up gets v 0.75, which on a sprite 64 pixels high is row 48.
        if (!sprite) return {u, 1.0f - v};
        return sprite->UV(u * sprite->rect.width, (1.0f - v) * sprite->rect.height);
    }
};

UIVertex Vertex(Vector2 p, const UVMap& uv, Color c) {
    return {p, uv(p), c};
}

void AddRect(UIMesh& mesh, const Rect& r, const UVMap& uv, Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    mesh.AddQuad(Vertex({r.xMin(), r.yMin()}, uv, c), Vertex({r.xMin(), r.yMax()}, uv, c),
                 Vertex({r.xMax(), r.yMax()}, uv, c), Vertex({r.xMax(), r.yMin()}, uv, c));
}

// The point where a ray from `center` at `angle` (degrees, counter-clockwise
// from +x) leaves the rectangle.
Vector2 BoundaryPoint(const Rect& r, Vector2 center, float angle) {
    float a = angle * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = Mathf::Infinity;
    // t ends as the distance to the nearest side the ray is heading for. The 1e-6 limit matters:
    // from corner (0, 0) at 90 degrees the float cosine is a tiny negative number, and dividing
    // the zero distance to the left side by it would give t 0 and collapse the point onto the
    // centre.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - center.y) / d.y);
    if (!std::isfinite(t)) t = 0;
    return center + d * t;
}

// A sector of the rectangle seen from `center`: from `start` through `sweep`
// degrees (negative is clockwise), as a fan that bends at the corners it passes.
// Angles are measured with the rectangle squeezed to a unit square, so a fill of
// one half covers half the area whatever the element's shape.
void AddSector(UIMesh& mesh, const Rect& r, Vector2 center, float start, float sweep, const UVMap& uv,
               Color c) {
    if (std::fabs(sweep) < 1e-4f || r.width <= 0 || r.height <= 0) return;
    const Rect unit(0, 0, 1, 1);
    auto toUnit = [&](Vector2 p) { return Vector2((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
    auto fromUnit = [&](Vector2 p) { return Vector2(r.x + p.x * r.width, r.y + p.y * r.height); };
    const Vector2 middle = toUnit(center);
    // Degrees swept from `start` at which the fan has an outer point: its two ends, then the
    // corners passed between them.
    std::vector<float> progress{0.0f, std::fabs(sweep)};
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    for (Vector2 k : corners) {
        Vector2 d = k - middle;
        // A corner that coincides with the centre, as in Radial90, has no direction and is already
        // the hub.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // How far into the sweep the corner lies. Half of a clockwise Radial360 from the bottom
        // has start -90 and sweep -180: the lower left corner at -135 gives 45, the upper left at
        // 135 gives 135, and the right-hand ones give 225 and 315, beyond the sweep. The fan then
        // bends at 0, 45, 135 and 180, three triangles.
        float p = Mathf::Repeat((angle - start) * dir, 360.0f);
        // Corners lying on either end are left out, since they would only add triangles without
        // area.
        if (p > 1e-4f && p < std::fabs(sweep) - 1e-4f) progress.push_back(p);
    }
    // Corners were found in the order of the table, not of the sweep; neighbours must be adjacent
    // for the fan below.
    std::sort(progress.begin(), progress.end());
    UIVertex hub = Vertex(center, uv, c);
    for (size_t i = 0; i + 1 < progress.size(); ++i) {
        Vector2 a = fromUnit(BoundaryPoint(unit, middle, start + dir * progress[i]));
        Vector2 b = fromUnit(BoundaryPoint(unit, middle, start + dir * progress[i + 1]));
        mesh.AddTriangle(hub, Vertex(a, uv, c), Vertex(b, uv, c));
    }
}
} // namespace

UIMesh Image::BuildMesh() const {
    UIMesh mesh;
    RectTransform* rt = rectTransform();
    if (!rt) return mesh;
    Rect r = rt->rect();
    const Color c = drawColor();
    const Sprite* s = sprite.get();

    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && type != Type::Sliced) {
        float aspect = s->rect.width / s->rect.height;
        // Too wide for the sprite: keep the height and centre a narrower rectangle. A square
        // sprite in 200 x 100 is drawn 100 x 100, starting 50 in from the left.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r = Rect(r.center().x - w * 0.5f, r.y, w, r.height);
        } else {
            float h = r.width / aspect;
            r = Rect(r.x, r.center().y - h * 0.5f, r.width, h);
        }
    }
    const UVMap uv{r, s};

    Type drawType = type;
    if (drawType == Type::Tiled) drawType = s && !s->border.empty() ? Type::Sliced : Type::Simple;
    // Past this line Sliced implies a sprite with borders, so the sliced branch can use s without
    // a check.
    if (drawType == Type::Sliced && (!s || s->border.empty())) drawType = Type::Simple;

    if (drawType == Type::Simple) {
        AddRect(mesh, r, uv, c);
        return mesh;
    }

    if (drawType == Type::Sliced) {
        // Borders are in sprite pixels; dividing by this turns them into local units, and a value
        // of zero or less counts as 1.
        const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 1.0f;
        float l = s->border.left / ppu, rr = s->border.right / ppu;
        float b = s->border.bottom / ppu, t = s->border.top / ppu;
        // Borders wider than the element shrink together rather than overlap.
        if (l + rr > r.width && l + rr > 0) {
            // Borders of 40 and 40 in a width of 60 give k 0.75, so 30 each; the middle column is
            // then empty and skipped.
            float k = r.width / (l + rr);
            l *= k;
            rr *= k;
        }
        if (b + t > r.height && b + t > 0) {
            float k = r.height / (b + t);
            b *= k;
            t *= k;
        }
        const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
        const float W = s->rect.width, H = s->rect.height;
        // Texture cuts stay at the full border in sprite pixels even when the drawn border shrank,
        // so corners are scaled, not cropped. vs runs from H down to 0 because ys runs upwards.
        const float us[4] = {0, s->border.left, W - s->border.right, W};
        const float vs[4] = {H, H - s->border.bottom, s->border.top, 0};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                if (ix == 1 && iy == 1 && !fillCenter) continue;
                // A side without a border gives a column or row of zero size.
                if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
                auto v = [&](int x, int y) { return UIVertex{{xs[x], ys[y]}, s->UV(us[x], vs[y]), c}; };
                mesh.AddQuad(v(ix, iy), v(ix, iy + 1), v(ix + 1, iy + 1), v(ix + 1, iy));
            }
        return mesh;
    }

    // Filled.
    const float f = _fillAmount;
    if (f <= 0.0f) return mesh;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        float w = r.width * f;
        AddRect(mesh,
                fillOrigin == Right ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height), uv,
                c);
        break;
    }
    case FillMethod::Vertical: {
        float h = r.height * f;
        AddRect(mesh, fillOrigin == Top ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h),
                uv, c);
        break;
    }
    case FillMethod::Radial90: {
        // Region angles seen from the origin corner; clockwise starts at the upper
        // end.
        static const Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The rectangle seen from corner o covers the 90 degrees that begin here: 0 to 90 from the
        // lower left, -90 to 0 from the upper left.
        static const float kRegionMin[4] = {0, -90, -180, 90};
        // fillOrigin is a plain int shared by all fill methods, so it is kept inside the tables.
        int o = std::clamp(fillOrigin, 0, 3);
        Vector2 center{r.x + r.width * kCorners[o].x, r.y + r.height * kCorners[o].y};
        float start = fillClockwise ? kRegionMin[o] + 90 : kRegionMin[o];
        AddSector(mesh, r, center, start, (fillClockwise ? -90.0f : 90.0f) * f, uv, c);
        break;
    }
    case FillMethod::Radial180: {
        // Centre of the origin edge; the fill starts a quarter turn from the inward
        // normal.
        static const Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {90, 0, -90, 180};
        int o = std::clamp(fillOrigin, 0, 3);
        Vector2 center{r.x + r.width * kEdges[o].x, r.y + r.height * kEdges[o].y};
        // From the bottom edge inward is 90, so a clockwise fill starts at 180, pointing left, and
        // passes over the top to 0 when full.
        float start = kInward[o] + (fillClockwise ? 90.0f : -90.0f);
        AddSector(mesh, r, center, start, (fillClockwise ? -180.0f : 180.0f) * f, uv, c);
        break;
    }
    case FillMethod::Radial360: {
        static const float kStart[4] = {-90, 0, 90, 180};
        int o = std::clamp(fillOrigin, 0, 3);
        AddSector(mesh, r, r.center(), kStart[o], (fillClockwise ? -360.0f : 360.0f) * f, uv, c);
        break;
    }
    }
    return mesh;
}
