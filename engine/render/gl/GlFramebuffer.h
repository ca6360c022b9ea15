#pragma once
// An offscreen picture to draw into: colour and depth, optionally multisampled
// (then resolved into a plain texture before it is read or sampled).
//
//   GlFramebuffer target;
//   if (!target.Create(1320, 600, 4, error)) ...;
//   glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer());
//   ... draw ...
//   target.ReadPixels(bitmap);   // rows top first, as every Bitmap
#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlApi.h"
#include <string>

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer() { Destroy(); }
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // `samples` above 1 asks for multisampling, limited to what the GPU offers.
    bool Create(int width, int height, int samples, std::string& error);
    void Destroy();
    bool valid() const { return _resolveFbo != 0; }

    int width() const { return _width; }
    int height() const { return _height; }
    GLuint drawFramebuffer() const { return _msaaFbo ? _msaaFbo : _resolveFbo; }
    // The resolved colour, for sampling; call Resolve first after drawing.
    GLuint colorTexture() const { return _colorTexture; }
    void Resolve();
    bool ReadPixels(Bitmap& out);

private:
    int _width = 0, _height = 0;
    GLuint _resolveFbo = 0, _colorTexture = 0, _depth = 0;
    GLuint _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
};
