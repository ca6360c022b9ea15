#pragma once
// How a surface looks: a base colour (times an optional texture and the mesh's
// vertex colours), an emissive colour that ignores the light (the laser dot),
// an optional glow halo drawn around an emissive object, and alpha blending.
// Materials are shared between renderers, so changing one changes them all:
//
//   auto glass = std::make_shared<Material>("glass");
//   glass->baseColor = {0.6f, 0.8f, 1.0f, 0.35f};
//   glass->renderMode = Material::RenderMode::Transparent;
//
// Named float properties ("_Width") let game code tune a material by name the
// way it would tune a shader's uniforms.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Bitmap.h"
#include <map>
#include <memory>
#include <string>

class Material {
public:
    enum class RenderMode { Opaque, Transparent };

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name = "Default-Material";
    Color baseColor = Color::white();
    std::shared_ptr<const Bitmap> mainTexture;
    // Repeats of the texture across the mesh's 0..1 uvs, and where it starts:
    // floorboards tile many times over one floor.
    Vector2 textureScale = Vector2::one();
    Vector2 textureOffset = Vector2::zero();
    // Added after lighting; emissiveIntensity scales it (values above 1 for
    // things that should read as light sources).
    Color emissiveColor = Color::black();
    float emissiveIntensity = 1.0f;
    // Radius in world units of a soft additive halo in the emissive colour,
    // drawn facing the camera at the object's centre; 0 for none.
    float glowRadius = 0.0f;
    RenderMode renderMode = RenderMode::Opaque;
    // 0 matte .. 1 glossy: the strength and tightness of the light's highlight.
    float smoothness = 0.15f;
    // Draw both faces (flat run-time meshes whose winding is not controlled).
    bool doubleSided = false;
    // Drawn without the light: colour and texture as they are (overlays, icons in the world).
    bool unlit = false;

    bool isTransparent() const { return renderMode == RenderMode::Transparent; }
    bool isEmissive() const {
        return emissiveIntensity > 0.0f &&
               (emissiveColor.r > 0.0f || emissiveColor.g > 0.0f || emissiveColor.b > 0.0f);
    }

    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    // 0 for a property never set, as an unset uniform reads.
    float GetFloat(const std::string& property) const {
        auto it = _floats.find(property);
        return it == _floats.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& property) const { return _floats.count(property) > 0; }

private:
    std::map<std::string, float> _floats;
};

using MaterialPtr = std::shared_ptr<Material>;
