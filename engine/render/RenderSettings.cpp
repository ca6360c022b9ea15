#include "engine/render/RenderSettings.h"

namespace {
// A neutral, slightly warm room: light from above, bounced warmth from the floor.
constexpr Color kSky{0.62f, 0.66f, 0.74f, 1.0f};
constexpr Color kGround{0.42f, 0.36f, 0.30f, 1.0f};
} // namespace

Color RenderSettings::ambientSkyColor = kSky;
Color RenderSettings::ambientGroundColor = kGround;
float RenderSettings::ambientIntensity = 1.0f;
float RenderSettings::shadowStrength = 0.6f;

void RenderSettings::Reset() {
    ambientSkyColor = kSky;
    ambientGroundColor = kGround;
    ambientIntensity = 1.0f;
    shadowStrength = 0.6f;
}
