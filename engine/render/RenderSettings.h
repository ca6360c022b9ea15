#pragma once
// Scene-wide lighting that is not a light object: the hemisphere ambient (sky
// colour from above, ground colour from below) and the strength of the contact
// shadows. Scene builders set these; loading another scene restores the defaults.
#include "engine/math/Color.h"

struct RenderSettings {
    static Color ambientSkyColor;
    static Color ambientGroundColor;
    static float ambientIntensity;
    // 0 no contact shadows .. 1 black ones.
    static float shadowStrength;

    static void Reset();
};
