#pragma once
// The UI pass: every canvas's graphics, in drawing order, as batched triangles
// in screen pixels on top of the 3D picture.
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include <string>

class GlTextureCache;

class GlUiRenderer {
public:
    bool Initialise(std::string& error);
    // Returns the number of draw calls.
    int Draw(GLuint framebuffer, int width, int height, GlTextureCache& textures, int64_t frame);

private:
    GlProgram _program;
};
