#pragma once
// World points into one transform's local space, its pose read once for many
// points: the very operations of Transform::InverseTransformPoint (the inverse
// world rotation applied to the offset from the world position, then each axis
// divided by the lossy scale, 0 where that is 0), so every result is the same
// bits, without reading the pose and walking up for the scale at every point.
// Valid while neither the transform nor anything above it moves.
//
//   const InversePointMap toBody(*body);
//   for (const Vector3& p : worldPoints) locals.push_back(toBody(p));
#include "engine/core/Transform.h"

class InversePointMap {
public:
    explicit InversePointMap(const Transform& transform)
        : _inverseRotation(Quaternion::Inverse(transform.rotation())), _position(transform.position()),
          _scale(transform.lossyScale()) {}

    Vector3 operator()(const Vector3& world) const {
        const Vector3 local = _inverseRotation * (world - _position);
        const Vector3& s = _scale;
        return {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f,
                s.z != 0 ? local.z / s.z : 0.0f};
    }

private:
    Quaternion _inverseRotation;
    Vector3 _position;
    Vector3 _scale;
};
