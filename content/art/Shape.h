#pragma once
// Shapes as signed distance functions: negative inside, positive outside, in
// drawing units. A distance gives anti-aliasing for free (coverage is how far
// the pixel centre sits inside the edge), and outlines, rounded corners and
// soft shadows are just the same shape grown by a width.
//
//   Shape head = Shape::Circle({50, 55}, 30);
//   Shape ear = Shape::Polygon({{22, 40}, {26, 12}, {45, 30}}).Grow(3);
//   Shape face = head.Union(ear);
//   painter.Fill(face.Grow(4), Paint::Solid(Color::white())); // white outline
//   painter.Fill(face, Paint::Solid(fur));
#include "engine/math/Vector2.h"
#include <functional>
#include <vector>

struct ShapeBounds {
    float minX, minY, maxX, maxY;
    ShapeBounds Grown(float w) const { return {minX - w, minY - w, maxX + w, maxY + w}; }
    ShapeBounds Union(const ShapeBounds& o) const;
};

class Shape {
public:
    using Distance = std::function<float(Vector2)>;
    Shape(Distance distance, ShapeBounds bounds) : _distance(std::move(distance)), _bounds(bounds) {}

    static Shape Circle(Vector2 centre, float radius);
    static Shape Ellipse(Vector2 centre, Vector2 radii);
    static Shape RoundedRect(Vector2 min, Vector2 max, float radius);
    // A line from a to b with round caps, `width` across.
    static Shape Segment(Vector2 a, Vector2 b, float width);
    static Shape Polygon(std::vector<Vector2> points);
    // A round-capped stroke along a circle from angle `from` to `to` (radians,
    // y down so positive angles turn clockwise on screen).
    static Shape Arc(Vector2 centre, float radius, float from, float to, float width);
    // Round-capped strokes through the points.
    static Shape Polyline(const std::vector<Vector2>& points, float width);
    // A five-pointed star, first point straight up.
    static Shape Star(Vector2 centre, float outer, float inner);

    float DistanceAt(Vector2 p) const { return _distance(p); }
    const ShapeBounds& bounds() const { return _bounds; }

    Shape Union(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    Shape Grow(float width) const;
    // The band of `width` centred on the edge.
    Shape Outline(float width) const;
    Shape Translate(Vector2 offset) const;
    Shape Rotate(Vector2 pivot, float radians) const;
    // Mirror across the vertical line x = axis.
    Shape MirrorX(float axis) const;

private:
    Distance _distance;
    ShapeBounds _bounds;
};
