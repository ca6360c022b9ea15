#pragma once
// A light of the scene. The renderer uses the brightest enabled directional
// light: it shines along its transform's forward axis.
//
//   auto* sun = Place("Sun").Euler({50, -30, 0}).Add<Light>();
//   sun->color = {1.0f, 0.94f, 0.84f};
//   sun->intensity = 1.1f;
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    // Whether this light's direction shapes the contact shadows.
    bool shadows = true;

    // The direction the light travels, in world space.
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};
