#pragma once
// A point of light drawn facing the camera: a solid core that keeps its own
// colour on any surface (a darker rim parts it even from surfaces of its own
// hue), a halo around it (added light that also tints light surfaces), and a short fading trail of where it
// has just been. The size is given in world units with a floor as a share of the view's height, so the point
// stays readable from the farthest camera.
//
//   auto* look = dot->AddComponent<GlowSprite>();
//   look->coreRadius = 0.03f;             // metres
//   look->minCoreScreenHeight = 0.02f;    // the core is at least 2% of the view high
//   look->trailSeconds = 0.15f;
//
// It draws nothing of its own in the physics or the game: headless it only
// keeps its trail.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include <deque>

class GlowSprite : public Renderer {
public:
    Color coreColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Color rimColor = Color(0.45f, 0.0f, 0.0f, 1.0f);
    Color haloColor = Color(1.0f, 0.1f, 0.05f, 1.0f); // glows on dark surfaces, tints light ones
    float coreRadius = 0.03f;
    float haloScale = 3.0f;           // halo radius in core radii
    float minCoreScreenHeight = 0.0f; // the core's diameter as a share of the view's height, at least
    float trailSeconds = 0.0f;        // how long a past position stays visible; 0 for no trail
    // A step longer than this between two samples is a jump (a camera switch, the
    // laser switched on elsewhere), not a movement: the trail starts again.
    float trailBreakDistance = 0.75f;

    struct TrailPoint {
        Vector3 position;
        double time; // unscaled seconds
    };
    // Oldest first; the last point is the latest sample.
    const std::deque<TrailPoint>& trail() const { return _trail; }
    // Remembers where the sprite is at `now` and forgets what is older than the
    // trail; the render registry calls it once a frame.
    void SampleTrail(double now);

    // The core's radius in world units seen from `distance` away through a
    // camera of this vertical field of view (degrees).
    float CoreRadiusAt(float distance, float fieldOfView) const;

    Bounds bounds() const override;
    void OnDisable() override;

private:
    std::deque<TrailPoint> _trail;
};
