#include "engine/render/gl/GlUiRenderer.h"
#include "engine/render/gl/GlShaders.h"

bool GlUiRenderer::Initialise(std::string& error) {
    return _program.Build("ui", GlShaders::kUiVertex, GlShaders::kUiFragment, error);
}

int GlUiRenderer::Draw(GLuint, int, int, GlTextureCache&, int64_t) {
    return 0;
}
