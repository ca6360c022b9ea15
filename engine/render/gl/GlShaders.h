#pragma once
// Shader sources, GLSL ES 3.00. Vertex attributes sit at fixed locations so one
// vertex layout serves every program.
namespace GlShaders {
enum Attribute { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3 };
// Texture units.
enum Unit { kAlbedoUnit = 0, kShadowUnit = 1 };

// Opaque and transparent surfaces: one directional light with a shadow map,
// hemisphere ambient, a soft highlight, emissive; lit in linear space and
// written as sRGB.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing additive halo around emissive objects.
extern const char* const kGlowVertex;
extern const char* const kGlowFragment;
extern const char* const kSpriteFragment;
// Screen-space UI: textured, tinted triangles in pixels; alpha-only textures
// for glyphs.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
} // namespace GlShaders
