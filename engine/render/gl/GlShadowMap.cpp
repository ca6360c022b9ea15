/*
 * Creates a depth texture with its framebuffer and works out the orthographic light projection
 * used to fill and to sample it. Create comes before Fit, because Fit divides the covered width by
 * the map's size to get the texel size that it snaps to. Fit stores the combined matrix, and
 * shadowMatrix derives the sampling version from it, so both follow the latest fit.
 */
#include "engine/render/gl/GlShadowMap.h"
#include <algorithm>

GlShadowMap::~GlShadowMap() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
}

// Can be called again to change the size, as the old objects are deleted first. On failure it
// returns false but keeps the new objects until the next Create or the destructor. Either way
// framebuffer 0 is left bound.
bool GlShadowMap::Create(int size) {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
    _size = size;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparison texture gives four-tap soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow look-up return the result of the depth test, 1 where the reference
    // is no deeper than the stored depth, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void GlShadowMap::Fit(const Bounds& focus, const Vector3& direction) {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) dir = Vector3::down();
    // Any up works for an orthographic light as long as it is not the direction itself.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Quaternion rotation = Quaternion::LookRotation(dir, up);
    // The light has no position: the view only rotates about the world origin, and the projection
    // bounds below place the window.
    const Matrix4x4 lightView = Matrix4x4::TRS(Vector3::zero(), rotation, Vector3::one()).inverse();

    Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, hi = -lo;
    const Vector3 bmin = focus.min(), bmax = focus.max();
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? bmax.x : bmin.x, (i & 2) ? bmax.y : bmin.y, (i & 4) ? bmax.z : bmin.z};
        Vector3 p = lightView.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Square texels, and the window snapped to whole texels of a size that only
    // changes in steps of a quarter metre.
    const float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) * 4.0f + 1.0f) / 4.0f;
    // A span of 3.1 gives ceil(13.4) / 4 = 3.5 units, or about 0.0034 per texel at 1024.
    _texelWorld = extent / static_cast<float>(std::max(_size, 1));
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    // Rounding down shifts the window by less than a texel. The extent has at least 0.125 to spare
    // on each side, which covers the shift while texels are smaller than that.
    const float x0 = std::floor((cx - extent * 0.5f) / _texelWorld) * _texelWorld;
    const float y0 = std::floor((cy - extent * 0.5f) / _texelWorld) * _texelWorld;
    const float margin = 0.5f;
    const Matrix4x4 projection =
        Matrix4x4::Orthographic(x0, x0 + extent, y0, y0 + extent, lo.z - margin, hi.z + margin);
    _lightViewProjection = projection * lightView;
}

// Halves and shifts clip space, so -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
Matrix4x4 GlShadowMap::shadowMatrix() const {
    Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    return bias * _lightViewProjection;
}
