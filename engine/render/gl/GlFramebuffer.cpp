/*
 * Builds an offscreen colour and depth target and brings its picture back to the CPU. Create wraps
 * a colour texture in one framebuffer and, when more than one sample is granted, adds a
 * multisampled one that takes the drawing. Resolve copies the second into the first; ReadPixels
 * does this itself, but sampling the texture needs the call made beforehand. A current GL context
 * is required, and framebuffer 0 is left bound after the work, so callers must rebind their own
 * target.
 */
#include "engine/render/gl/GlFramebuffer.h"
#include <algorithm>
#include <cstring>
#include <vector>

bool GlFramebuffer::Create(int width, int height, int samples, std::string& error) {
    // Frees what an earlier Create made, whose names would otherwise be overwritten and leak. A
    // rejected size therefore also leaves the object empty.
    Destroy();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "framebuffer size out of range";
        return false;
    }
    _width = width;
    _height = height;

    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the GPU offers 4 gives 4; a result of 1 or less takes the plain path
    // below.
    samples = std::min(samples, static_cast<int>(maxSamples));
    // Depth belongs to whichever framebuffer is drawn into. The resolve one gets none here, since
    // only colour is copied to it.
    if (samples > 1) {
        glGenRenderbuffers(1, &_msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &_msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
    } else {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer incomplete";
        Destroy();
        return false;
    }
    return true;
}

void GlFramebuffer::Destroy() {
    if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    if (_msaaColor) glDeleteRenderbuffers(1, &_msaaColor);
    if (_msaaDepth) glDeleteRenderbuffers(1, &_msaaDepth);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    // Zeroed names make valid() false and a repeated Destroy harmless.
    _msaaFbo = _resolveFbo = _msaaColor = _msaaDepth = _depth = _colorTexture = 0;
    _width = _height = 0;
}

void GlFramebuffer::Resolve() {
    // Without multisampling the drawing already went straight into the texture.
    if (!_msaaFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // ES 3.0 demands identical rectangles when the source is multisampled, so this copy cannot
    // scale or flip.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlFramebuffer::ReadPixels(Bitmap& out) {
    if (!valid()) return false;
    Resolve();
    out.width = _width;
    out.height = _height;
    out.rgba.assign(static_cast<size_t>(_width) * _height * 4, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    // Only the read itself decides; earlier errors were the draw's to report.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Rows must be exactly width * 4 bytes to fit the buffer; under an alignment of 8, a 3-pixel
    // row would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = out.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.rgba.data() + static_cast<size_t>(_height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // A failed read still leaves the bitmap resized, so only the return value tells whether its
    // pixels count.
    return ok;
}
