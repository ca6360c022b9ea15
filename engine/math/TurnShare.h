#pragma once
// A share of a turn: Quaternion::Slerp(identity, turn, share), bit for bit.
// The whole turn (share exactly 1), which constraints at full weight ask for
// every frame, is worked out without Slerp's dot product, arc cosine and sines:
// there Slerp's arc weights are exactly 0 and 1 (sin(0 * a) / s and
// sin(1 * a) / s with s = sin(a)) and its straight blend near the identity
// gives the far end too (0 + x, and 1 + (w - 1) = w for w in 0.5..2), so the
// result is the turn in the identity's hemisphere, each part added to +0 and
// normalised. Parts that are not finite, or larger than 2, take Slerp itself.
//
//   const Quaternion roll = TurnShare(Quaternion::FromToRotation(from, to), weight);
#include "engine/math/Quaternion.h"
#include <cmath>

inline Quaternion TurnShare(const Quaternion& turn, float share) {
    const Quaternion& q = turn;
    if (share == 1.0f && std::fabs(q.x) <= 2.0f && std::fabs(q.y) <= 2.0f && std::fabs(q.z) <= 2.0f &&
        std::fabs(q.w) <= 2.0f) {
        // Slerp's dot product with the identity is q.w here (finite parts).
        const Quaternion b = q.w < 0.0f ? Quaternion(-q.x, -q.y, -q.z, -q.w) : q;
        return Quaternion::Normalize({0.0f + b.x, 0.0f + b.y, 0.0f + b.z, 0.0f + b.w});
    }
    return Quaternion::Slerp(Quaternion::identity(), turn, share);
}
