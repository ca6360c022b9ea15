#pragma once
// The UI pass: every canvas's graphics in drawing order, in screen pixels on top
// of the 3D picture. Images come as the toolkit builds them (simple, 9-sliced,
// filled); texts as quads of glyphs from the glyph atlas, with the same font
// object that laid them out. Consecutive graphics that share a texture and a
// clipping rectangle go out as one draw call, so a screen of UI is a handful.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/text/GlyphAtlas.h"
#include <string>
#include <vector>

class GlTextureCache;
class Image;
class Text;
struct Matrix4x4;
struct UIMesh;

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Initialise(std::string& error);
    // Returns the number of draw calls.
    int Draw(GLuint framebuffer, int width, int height, GlTextureCache& textures, int64_t frame);

    const GlyphAtlas& atlas() const { return _atlas; }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t color[4];
    };
    struct Batch {
        GLuint texture;
        bool alphaOnly;
        bool clipped;
        Rect clip;
        size_t firstIndex;
        size_t indexCount;
    };

    void Build(int width, int height, GlTextureCache& textures, int64_t frame);
    void AddImage(const Image& image, const Matrix4x4& toScreen, GlTextureCache& textures, int64_t frame,
                  bool clipped, const Rect& clip);
    void AddText(const Text& text, const Matrix4x4& toScreen, bool clipped, const Rect& clip);
    void AddMesh(const UIMesh& mesh, const Matrix4x4& toScreen, GLuint texture, bool alphaOnly, bool clipped,
                 const Rect& clip);
    void AddQuad(const Matrix4x4& toScreen, Rect local, Rect uv, const Color& color, GLuint texture,
                 bool alphaOnly, bool clipped, const Rect& clip);
    void Open(GLuint texture, bool alphaOnly, bool clipped, const Rect& clip);
    GLuint PageTexture(int page);
    void UploadPages();

    GlProgram _program;
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    GLuint _white = 0;
    GlyphAtlas _atlas;
    std::vector<GLuint> _pages;
    uint64_t _atlasGeneration = 0;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
};
