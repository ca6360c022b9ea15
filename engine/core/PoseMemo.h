#pragma once
// A value computed from one transform's world pose, kept until that pose may
// have changed (its change stamp moved: a write to it or to anything above it,
// or a new parent). Between changes the computation would give the same value
// again, so the kept one is exact, not an approximation.
//
//   PoseMemo<Matrix4x4> worldToLocal;
//   const Matrix4x4& m = worldToLocal.Get(*transform(), [&] { return transform()->worldToLocalMatrix(); });
//
// Only for values that depend on nothing but that transform's pose (and
// constants): anything else that feeds the computation must be keyed separately.
#include "engine/core/Transform.h"
#include <cstdint>

template <typename T> class PoseMemo {
public:
    template <typename Compute> const T& Get(const Transform& transform, Compute&& compute) {
        const uint64_t stamp = transform.changeStamp();
        // Stamps of different transforms can coincide (both under a parent that
        // moved last), so the memo also remembers whose pose it holds.
        if (stamp != _stamp || &transform != _transform) {
            _value = compute();
            _stamp = stamp;
            _transform = &transform;
        }
        return _value;
    }

private:
    T _value{};
    uint64_t _stamp = 0; // no transform has stamp 0
    const Transform* _transform = nullptr;
};
