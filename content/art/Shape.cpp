/*
 * Builds shapes out of nested distance functions, each paired with a bounding box. The basic forms
 * capture their numbers by value and the combining methods wrap copies of their operands'
 * functions, so a result does not depend on the shapes it came from. Measuring one point runs the
 * whole chain, which makes long unions costlier per sample. An operation that moves or widens the
 * edge has to adjust both function and box.
 */
#include "content/art/Shape.h"
#include <algorithm>
#include <cmath>

ShapeBounds ShapeBounds::Union(const ShapeBounds& o) const {
    return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
}

namespace {
// Projects p onto the line and clamps to the ends: for a (0, 0), b (10, 0) and p (13, 4), h goes
// from 1.3 to 1 and the distance is 5. A zero-length segment measures to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len = Vector2::Dot(ba, ba);
    const float h = len > 0.0f ? std::clamp(Vector2::Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).magnitude();
}

ShapeBounds PointsBounds(const std::vector<Vector2>& points) {
    ShapeBounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vector2& p : points)
        b = b.Union({p.x, p.y, p.x, p.y});
    return b;
}
} // namespace

Shape Shape::Circle(Vector2 c, float r) {
    return Shape([c, r](Vector2 p) { return (p - c).magnitude() - r; }, {c.x - r, c.y - r, c.x + r, c.y + r});
}

Shape Shape::Ellipse(Vector2 c, Vector2 r) {
    // Distance to an ellipse has no closed form; this first-order estimate is
    // exact on the edge, which is all coverage needs.
    return Shape(
        [c, r](Vector2 p) {
            const Vector2 q = p - c;
            const float k0 = Vector2(q.x / r.x, q.y / r.y).magnitude();
            const float k1 = Vector2(q.x / (r.x * r.x), q.y / (r.y * r.y)).magnitude();
            // k0 is 1 on the edge. With radii 30 and 12, a point 33 to the right of the centre
            // gives k0 1.1, k1 0.0367 and a distance of 3. At the centre k1 is 0, so the smaller
            // radius is used instead of dividing.
            return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
        },
        {c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y});
}

Shape Shape::RoundedRect(Vector2 lo, Vector2 hi, float radius) {
    const Vector2 c = (lo + hi) * 0.5f;
    const Vector2 half = (hi - lo) * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    return Shape(
        [c, half, radius](Vector2 p) {
            const float qx = std::fabs(p.x - c.x) - half.x + radius;
            const float qy = std::fabs(p.y - c.y) - half.y + radius;
            const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        {lo.x, lo.y, hi.x, hi.y});
}

Shape Shape::Segment(Vector2 a, Vector2 b, float width) {
    const float r = width * 0.5f;
    return Shape(
        [a, b, r](Vector2 p) { return SegmentDistance(p, a, b) - r; },
        ShapeBounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(r));
}

Shape Shape::Polygon(std::vector<Vector2> v) {
    // Taken before v is moved into the lambda below.
    const ShapeBounds bounds = PointsBounds(v);
    return Shape(
        [v = std::move(v)](Vector2 p) {
            // Nearest edge for the size, crossings for the sign (works for any
            // simple polygon, convex or not).
            float d = Vector2::Dot(p - v[0], p - v[0]);
            float s = 1.0f;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                const Vector2 e = v[j] - v[i], w = p - v[i];
                // Neighbouring points must differ, the last and first included, because the edge's
                // squared length is the divisor.
                const float h = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
                const Vector2 b = w - e * h;
                d = std::min(d, Vector2::Dot(b, b));
                const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                // The lower-y end counts as part of an edge and the higher-y end does not, in
                // either direction, so an outline passing through a vertex level with p flips the
                // sign once.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
        },
        bounds);
}

Shape Shape::Arc(Vector2 c, float radius, float from, float to, float width) {
    if (to < from) std::swap(from, to);
    const Vector2 a = c + Vector2(std::cos(from), std::sin(from)) * radius;
    const Vector2 b = c + Vector2(std::cos(to), std::sin(to)) * radius;
    const float half = width * 0.5f;
    return Shape(
        [c, radius, from, to, a, b, half](Vector2 p) {
            const Vector2 q = p - c;
            float angle = std::atan2(q.y, q.x);
            // Bring the angle into [from, from + 2 pi).
            while (angle < from)
                angle += 6.2831853f;
            while (angle >= from + 6.2831853f)
                angle -= 6.2831853f;
            // Within the sweep the stroke is a ring; past it, the nearer end point gives the round
            // cap. The box below covers the full circle whatever the sweep.
            if (angle <= to) return std::fabs(q.magnitude() - radius) - half;
            return std::min((p - a).magnitude(), (p - b).magnitude()) - half;
        },
        ShapeBounds{c.x - radius, c.y - radius, c.x + radius, c.y + radius}.Grown(half));
}

Shape Shape::Polyline(const std::vector<Vector2>& points, float width) {
    // A single point becomes a zero-length segment, which is a dot `width` across.
    Shape s = Segment(points[0], points.size() > 1 ? points[1] : points[0], width);
    for (size_t i = 2; i < points.size(); ++i)
        s = s.Union(Segment(points[i - 1], points[i], width));
    return s;
}

Shape Shape::Star(Vector2 c, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(c + Vector2(std::cos(angle), std::sin(angle)) * r);
    }
    return Polygon(std::move(points));
}

Shape Shape::Union(const Shape& o) const {
    return Shape([a = _distance, b = o._distance](Vector2 p) { return std::min(a(p), b(p)); },
                 _bounds.Union(o._bounds));
}

Shape Shape::Subtract(const Shape& o) const {
    // Negating b turns it inside out: a point 5 inside a and 2 inside b gives max(-5, 2) = 2,
    // which is outside.
    return Shape([a = _distance, b = o._distance](Vector2 p) { return std::max(a(p), -b(p)); }, _bounds);
}

Shape Shape::Intersect(const Shape& o) const {
    // Boxes that do not meet come out with min above max: 0 to 10 and 20 to 30 give 20 to 10.
    const ShapeBounds b{std::max(_bounds.minX, o._bounds.minX), std::max(_bounds.minY, o._bounds.minY),
                        std::min(_bounds.maxX, o._bounds.maxX), std::min(_bounds.maxY, o._bounds.maxY)};
    return Shape([a = _distance, c = o._distance](Vector2 p) { return std::max(a(p), c(p)); }, b);
}

Shape Shape::Grow(float w) const {
    return Shape([a = _distance, w](Vector2 p) { return a(p) - w; }, _bounds.Grown(w));
}

Shape Shape::Outline(float w) const {
    const float half = w * 0.5f;
    return Shape([a = _distance, half](Vector2 p) { return std::fabs(a(p)) - half; }, _bounds.Grown(half));
}

Shape Shape::Translate(Vector2 o) const {
    return Shape([a = _distance, o](Vector2 p) { return a(p - o); },
                 {_bounds.minX + o.x, _bounds.minY + o.y, _bounds.maxX + o.x, _bounds.maxY + o.y});
}

Shape Shape::Rotate(Vector2 pivot, float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    // Samples turn backwards (sign -1) while the box corners turn forwards. The new box encloses
    // the turned old one, so it can be looser than the shape.
    const auto turn = [pivot, c, s](Vector2 q, float sign) {
        const Vector2 d = q - pivot;
        return pivot + Vector2(d.x * c - sign * d.y * s, sign * d.x * s + d.y * c);
    };
    const ShapeBounds& b = _bounds;
    std::vector<Vector2> corners = {turn({b.minX, b.minY}, 1), turn({b.maxX, b.minY}, 1),
                                    turn({b.minX, b.maxY}, 1), turn({b.maxX, b.maxY}, 1)};
    return Shape([a = _distance, turn](Vector2 p) { return a(turn(p, -1)); }, PointsBounds(corners));
}

// Reflecting swaps the box's left and right: about axis 50, x from 10 to 30 becomes 70 to 90.
Shape Shape::MirrorX(float axis) const {
    return Shape(
        [a = _distance, axis](Vector2 p) {
            return a({2.0f * axis - p.x, p.y});
        },
        {2.0f * axis - _bounds.maxX, _bounds.minY, 2.0f * axis - _bounds.minX, _bounds.maxY});
}
