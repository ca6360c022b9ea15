#pragma once
// Quaternion::Euler(e) bit for bit, for the many turns a frame that are about
// one or two axes only (a view fan's heading, a button's wobble, a head that
// does not roll): a turn of exactly +0 degrees about an axis is exactly the
// identity (sin(+0) = +0, cos(+0) = 1), so it is not worked out, and neither is
// the identity times the identity, which is the identity exactly. Every other
// product is taken in Euler's order, so the signs of zeros come out as Euler's
// do. A -0 angle is worked out like any other.
//
//   view->SetRotation(EulerTurn({0.0f, yaw, 0.0f}));
#include "engine/core/FloatBits.h"
#include "engine/math/Quaternion.h"

inline Quaternion EulerTurn(const Vector3& e) {
    const bool noX = FloatBits(e.x) == 0, noY = FloatBits(e.y) == 0;
    const auto about = [](bool none, float angleDeg, const Vector3& axis) {
        return none ? Quaternion::identity() : Quaternion::AngleAxis(angleDeg, axis);
    };
    const Quaternion z = about(FloatBits(e.z) == 0, e.z, Vector3::forward());
    if (noX && noY) return Quaternion::identity() * z;
    return about(noY, e.y, Vector3::up()) * about(noX, e.x, Vector3::right()) * z;
}
