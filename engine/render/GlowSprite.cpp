/*
 * Keeps a time-stamped trail of the sprite's positions, sizes its core for the viewing distance,
 * and reports a box built from the halo size and the trail.
 */
#include "engine/render/GlowSprite.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cmath>

void GlowSprite::SampleTrail(double now) {
    const Vector3 here = transform()->position();
    if (trailSeconds <= 0.0f) {
        _trail.clear();
        return;
    }
    if (!_trail.empty() && (here - _trail.back().position).magnitude() > trailBreakDistance) _trail.clear();
    // At rest the latest point only grows younger, so the tail behind it fades.
    const bool still = !_trail.empty() && (here - _trail.back().position).sqrMagnitude() < 1e-10f;
    // A second sample at the same time replaces the last point instead of adding another.
    if (_trail.empty() || (!still && _trail.back().time < now))
        _trail.push_back({here, now});
    else
        _trail.back() = {here, now};
    while (_trail.size() > 1 && now - _trail.front().time > trailSeconds)
        _trail.pop_front();
}

float GlowSprite::CoreRadiusAt(float distance, float fieldOfView) const {
    const float halfHeight = std::max(0.0f, distance) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The share is of the full height for the diameter, hence of half the height for the radius:
    // 0.02 at distance 10 and 60 degrees gives about 0.115, which beats a coreRadius of 0.03.
    return std::max(coreRadius, minCoreScreenHeight * halfHeight);
}

Bounds GlowSprite::bounds() const {
    Bounds box(transform()->position(), Vector3::one() * (2.0f * coreRadius * haloScale));
    for (const TrailPoint& p : _trail)
        box.Encapsulate(p.position);
    return box;
}

void GlowSprite::OnDisable() {
    _trail.clear();
    Renderer::OnDisable();
}
