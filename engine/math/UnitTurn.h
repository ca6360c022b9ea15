#pragma once
// The turn between two directions already of unit length: the part of
// Quaternion::FromToRotation after it normalises its two vectors (it calls
// this), for callers that have a direction's length at hand anyway and inline.
//
//   const float length = v.magnitude();
//   const Quaternion q = TurnBetweenUnits(u.normalized(), NormalizedWithMagnitude(v, length));
//   // == Quaternion::FromToRotation(u, v), bit for bit
#include "engine/math/Quaternion.h"

// What v.normalized() gives, when `magnitude` is v.magnitude().
inline Vector3 NormalizedWithMagnitude(const Vector3& v, float magnitude) {
    return magnitude > 1e-5f ? Vector3(v.x / magnitude, v.y / magnitude, v.z / magnitude) : Vector3::zero();
}

inline Quaternion TurnBetweenUnits(const Vector3& a, const Vector3& b) {
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Quaternion::identity();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return Quaternion::AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion::Normalize({c.x, c.y, c.z, 1.0f + d});
}
