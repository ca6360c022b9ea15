/*
 * Defines a ray and a plane and finds where they meet. Because the ray's constructor normalises
 * its direction, the value Raycast puts in enter is a true distance that GetPoint accepts.
 */
#pragma once
#include "engine/math/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1}; // kept normalised

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 1, 0};
    // Must stay declared after normal: the constructor computes it from the normal already
    // normalised.
    float distance = 0.0f; // plane is Dot(normal, p) + distance == 0

    Plane() = default;
    Plane(const Vector3& n, const Vector3& inPoint)
        : normal(n.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        // A plane behind the origin returns false but leaves the negative distance in enter.
        return enter > 0.0f;
    }
};
