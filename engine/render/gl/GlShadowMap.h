#pragma once
// The sun's depth picture for shadows. It is fitted to the shadow casters in
// view, and its bounds move in whole steps so that shadow edges do not crawl
// while the cat walks.
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/GlApi.h"

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool Create(int size);
    int size() const { return _size; }
    GLuint texture() const { return _texture; }
    GLuint framebuffer() const { return _fbo; }

    // Light view-projection covering `focus` for a light travelling along `direction`.
    void Fit(const Bounds& focus, const Vector3& direction);
    const Matrix4x4& lightViewProjection() const { return _lightViewProjection; }
    // From world space to the map's 0..1 texture space and depth.
    Matrix4x4 shadowMatrix() const;
    // World size of one texel, for the look-up's offset off the surface.
    float texelWorldSize() const { return _texelWorld; }

private:
    int _size = 0;
    GLuint _texture = 0, _fbo = 0;
    Matrix4x4 _lightViewProjection;
    float _texelWorld = 0.01f;
};
