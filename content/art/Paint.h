#pragma once
// What fills a shape: a flat colour or a gradient between two colours.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color a, b;
    Vector2 from, to; // linear: the line from a to b; radial: centre and a point on the rim

    static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
    static Paint Linear(Vector2 from, Color a, Vector2 to, Color b) { return {Kind::Linear, a, b, from, to}; }
    static Paint Radial(Vector2 centre, Color inner, float radius, Color outer) {
        return {Kind::Radial, inner, outer, centre, centre + Vector2(radius, 0.0f)};
    }

    Color At(Vector2 p) const {
        if (kind == Kind::Solid) return a;
        const Vector2 axis = to - from;
        float t;
        if (kind == Kind::Linear) {
            const float len = Vector2::Dot(axis, axis);
            t = len > 0.0f ? Vector2::Dot(p - from, axis) / len : 0.0f;
        } else {
            const float r = axis.magnitude();
            t = r > 0.0f ? (p - from).magnitude() / r : 0.0f;
        }
        return Color::Lerp(a, b, t);
    }
};
