/*
 * Turns the UI canvases into one vertex list, one index list and a run of batches, then draws them
 * over a framebuffer. Draw calls Build, which walks the graphics in order and hands them to
 * AddText or AddImage; both end in AddMesh, which moves vertices to screen pixels and extends or
 * opens a batch. Glyphs come from an atlas whose pages are mirrored in GL textures, and their
 * pixels are uploaded after gathering and before drawing. Initialise must have succeeded first,
 * since it makes the program, the buffers and the white texture that plain shapes use.
 */
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/text/GlyphSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
uint8_t Byte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Tab, ideographic space and no-break space count as blank too. Without this test a font lacking
// them would show outlined boxes in the gaps between words.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0;
}

// Pixels per local unit along the element's x axis.
float PixelScale(const Matrix4x4& toScreen) {
    // The length of the transformed x axis, so rotation does not matter: an axis of (0, 2, 0)
    // still gives 2. A collapsed element gets 1, which keeps the later division by the scale
    // finite.
    const float s = Vector3(toScreen.m[0][0], toScreen.m[0][1], toScreen.m[0][2]).magnitude();
    return s > 1e-6f ? s : 1.0f;
}
} // namespace

GlUiRenderer::~GlUiRenderer() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_white) glDeleteTextures(1, &_white);
    if (!_pages.empty()) glDeleteTextures(static_cast<GLsizei>(_pages.size()), _pages.data());
}

// The shader is built first, so a compile failure returns before any buffer or texture exists.
bool GlUiRenderer::Initialise(std::string& error) {
    if (!_program.Build("ui", GlShaders::kUiVertex, GlShaders::kUiFragment, error)) return false;
    _program.Use();
    glUniform1i(_program.Uniform("uTexture"), 0);
    // A single white texel lets untextured shapes use the same shader, since white times the tint
    // is the tint.
    const uint8_t white[4] = {255, 255, 255, 255};
    GlTextureCache::UploadRgba(_white, 1, 1, white, false);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array object records this index buffer binding, so it must be bound while the
    // object is. Draw relies on that and rebinds just the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(GlShaders::kPosition);
    glVertexAttribPointer(GlShaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(GlShaders::kUV);
    glVertexAttribPointer(GlShaders::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(GlShaders::kColor);
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(GlShaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

// Compares with the last batch alone. Joining an earlier one would save draw calls but change what
// lies on top. The clip rectangle matters only when clipping is on, so unclipped meshes merge
// whatever theirs holds.
void GlUiRenderer::Open(GLuint texture, bool alphaOnly, bool clipped, const Rect& clip) {
    if (!_batches.empty()) {
        const Batch& b = _batches.back();
        if (b.texture == texture && b.alphaOnly == alphaOnly && b.clipped == clipped &&
            (!clipped || b.clip == clip))
            return;
    }
    _batches.push_back({texture, alphaOnly, clipped, clip, _indices.size(), 0});
}

void GlUiRenderer::AddMesh(const UIMesh& mesh, const Matrix4x4& toScreen, GLuint texture, bool alphaOnly,
                           bool clipped, const Rect& clip) {
    if (mesh.empty()) return;
    Open(texture, alphaOnly, clipped, clip);
    // Mesh indices start at 0, so they are moved past the vertices already gathered: with 8 in the
    // list, index 2 becomes 10.
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        const Vector3 p = toScreen.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
        _vertices.push_back({p.x,
                             p.y,
                             0.0f,
                             v.uv.x,
                             v.uv.y,
                             {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}});
    }
    for (uint32_t i : mesh.indices)
        if (i < mesh.vertices.size()) _indices.push_back(base + i);
    // Counted from the start of the batch, so it is right for a new batch and for one that this
    // mesh was merged into.
    _batches.back().indexCount = _indices.size() - _batches.back().firstIndex;
}

void GlUiRenderer::AddQuad(const Matrix4x4& toScreen, Rect local, Rect uv, const Color& color, GLuint texture,
                           bool alphaOnly, bool clipped, const Rect& clip) {
    UIMesh quad;
    // uv rectangles here run top-down: y is the top row's v.
    quad.AddQuad({{local.xMin(), local.yMin()}, {uv.xMin(), uv.yMax()}, color},
                 {{local.xMin(), local.yMax()}, {uv.xMin(), uv.yMin()}, color},
                 {{local.xMax(), local.yMax()}, {uv.xMax(), uv.yMin()}, color},
                 {{local.xMax(), local.yMin()}, {uv.xMax(), uv.yMax()}, color});
    AddMesh(quad, toScreen, texture, alphaOnly, clipped, clip);
}

// An image without a sprite, or whose bitmap yields no texture, is drawn with the white texel and
// shows as its plain colour. A bitmap takes precedence over a textureId, and the latter is used as
// it is, without being cached or freed here.
void GlUiRenderer::AddImage(const Image& image, const Matrix4x4& toScreen, GlTextureCache& textures,
                            int64_t frame, bool clipped, const Rect& clip) {
    GLuint texture = _white;
    if (const Sprite* sprite = image.sprite.get()) {
        if (sprite->bitmap) {
            const GlTexture* t = textures.Get(sprite->bitmap, frame);
            if (t) texture = t->id;
        } else if (sprite->textureId) {
            texture = sprite->textureId;
        }
    }
    AddMesh(image.BuildMesh(), toScreen, texture, false, clipped, clip);
}

// Each glyph is rasterised at the size it has on screen and then scaled back to local units, so
// text stays sharp when the canvas is scaled. Missing glyphs fall through to the box at the end of
// the loop.
void GlUiRenderer::AddText(const Text& text, const Matrix4x4& toScreen, bool clipped, const Rect& clip) {
    const TextLayoutResult& layout = text.Layout();
    if (layout.glyphs.empty()) return;
    std::shared_ptr<const FontMetrics> metrics = text.font ? text.font : FontMetrics::Default();
    // Metrics can measure text without being able to draw it. The cast then gives null and each
    // visible character becomes a box.
    const auto* source = dynamic_cast<const GlyphSource*>(metrics.get());
    const float scale = PixelScale(toScreen);
    const float page = static_cast<float>(_atlas.pageSize());
    for (const PlacedGlyph& g : layout.glyphs) {
        if (IsBlank(g.codePoint)) continue;
        // Font size 20 at scale 1.5 is rasterised at 30 pixels, and k below is then 20 / 30.
        // Beyond 512 pixels the glyph is stretched instead, which bounds the atlas space one
        // character can take.
        const int pixels = std::clamp(static_cast<int>(std::lround(g.fontSize * scale)), 1, 512);
        const GlyphAtlas::Entry* e = source ? _atlas.Find(*source, g.codePoint, pixels, g.bold) : nullptr;
        if (e) {
            // The glyph was found but has no picture, so nothing is drawn, not even the box.
            if (e->width == 0) continue;
            const float k = g.fontSize / static_cast<float>(pixels); // local units per glyph pixel
            // The bottom edge lies top minus height from the glyph's position: a top of 20 and a
            // height of 26 put it 6 glyph pixels below.
            Rect local(g.position.x + e->left * k, g.position.y + (e->top - e->height) * k, e->width * k,
                       e->height * k);
            Rect uv(e->x / page, e->y / page, e->width / page, e->height / page);
            if (!g.italic) {
                AddQuad(toScreen, local, uv, g.color, PageTexture(e->page), true, clipped, clip);
            } else {
                // Slanted by shifting the top edge right.
                const float shear = local.height * 0.2f;
                // The quad is written out here because AddQuad takes a rectangle and cannot
                // express the slant. A glyph 10 units high has its top edge moved by 2.
                UIMesh quad;
                quad.AddQuad({{local.xMin(), local.yMin()}, {uv.xMin(), uv.yMax()}, g.color},
                             {{local.xMin() + shear, local.yMax()}, {uv.xMin(), uv.yMin()}, g.color},
                             {{local.xMax() + shear, local.yMax()}, {uv.xMax(), uv.yMin()}, g.color},
                             {{local.xMax(), local.yMin()}, {uv.xMax(), uv.yMax()}, g.color});
                AddMesh(quad, toScreen, PageTexture(e->page), true, clipped, clip);
            }
            continue;
        }
        // No font, or no such character in it: an outlined box where it would be,
        // so the text's place and length still show.
        const float w = std::max(g.advance * 0.8f, g.fontSize * 0.3f), h = g.fontSize * 0.7f;
        const float x = g.position.x + (g.advance - w) * 0.5f, y = g.position.y;
        // The lines are at least one screen pixel thick, so they do not vanish in small text. At
        // scale 1, font size 20 and advance 12 give a box 9.6 wide and 14 high with lines of 1.2.
        const float t = std::max(1.0f / scale, g.fontSize * 0.06f);
        const Rect uv(0, 0, 1, 1);
        AddQuad(toScreen, Rect(x, y, w, t), uv, g.color, _white, false, clipped, clip);
        AddQuad(toScreen, Rect(x, y + h - t, w, t), uv, g.color, _white, false, clipped, clip);
        AddQuad(toScreen, Rect(x, y, t, h), uv, g.color, _white, false, clipped, clip);
        AddQuad(toScreen, Rect(x + w - t, y, t, h), uv, g.color, _white, false, clipped, clip);
    }
}

// Creates textures up to the requested page, so the index in _pages matches the atlas page.
// AddText calls it while gathering, when just the texture name is needed; the pixels follow in
// UploadPages.
GLuint GlUiRenderer::PageTexture(int page) {
    while (static_cast<int>(_pages.size()) <= page) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const int size = _atlas.pageSize();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _pages.push_back(texture);
        // A new texture starts undefined: the whole page goes up at the next upload.
        _atlasGeneration = 0;
    }
    return _pages[static_cast<size_t>(page)];
}

// Sends whole pages after the atlas generation has changed, otherwise just the rows marked dirty.
void GlUiRenderer::UploadPages() {
    const bool everything = _atlasGeneration != _atlas.generation();
    // Stored before the loop, because PageTexture may reset it to 0 inside and that reset has to
    // survive until the next call.
    _atlasGeneration = _atlas.generation();
    const int size = _atlas.pageSize();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < _atlas.pages().size(); ++i) {
        const GlyphAtlas::Page& p = _atlas.pages()[i];
        const int top = everything ? 0 : p.dirtyTop, bottom = everything ? size : p.dirtyBottom;
        if (bottom <= top) continue;
        glBindTexture(GL_TEXTURE_2D, PageTexture(static_cast<int>(i)));
        // Full-width rows keep the source contiguous. With a page size of 512 and dirty rows 40 to
        // 60, 20 rows are sent starting at byte 20480.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                        p.pixels.data() + static_cast<size_t>(top) * size);
        _atlas.MarkClean(static_cast<int>(i));
    }
}

// Starts from empty lists, so it can be run twice in a frame. Without an engine or event system
// the lists stay empty and Draw has nothing to do.
void GlUiRenderer::Build(int, int, GlTextureCache& textures, int64_t frame) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    Engine* engine = Engine::CurrentOrNull();
    EventSystem* events = engine ? engine->FindService<EventSystem>() : nullptr;
    if (!events) return;
    for (Canvas* canvas : events->canvases())
        for (Graphic* graphic : canvas->CollectGraphics()) {
            RectTransform* rt = graphic->rectTransform();
            if (!rt) continue;
            Rect clip;
            const bool clipped = graphic->GetClipRect(clip);
            // An empty clip hides the graphic completely, so it is skipped before any text layout
            // or texture upload is spent on it.
            if (clipped && (clip.width <= 0 || clip.height <= 0)) continue;
            const Matrix4x4& toScreen = rt->localToWorldMatrix();
            if (const auto* text = dynamic_cast<const Text*>(graphic))
                AddText(*text, toScreen, clipped, clip);
            else if (const auto* image = dynamic_cast<const Image*>(graphic))
                AddImage(*image, toScreen, textures, frame, clipped, clip);
        }
}

// Returns the number of draw calls. The atlas generation is noted before gathering, since looking
// up glyphs can itself make the atlas start over.
int GlUiRenderer::Draw(GLuint framebuffer, int width, int height, GlTextureCache& textures, int64_t frame) {
    const uint64_t generation = _atlas.generation();
    Build(width, height, textures, frame);
    // The atlas started over while this frame's text was gathered: the quads
    // made before that point into pages that were wiped. Gather once more.
    if (_atlas.generation() != generation) Build(width, height, textures, frame);
    // Leaves before the framebuffer, blend and depth state are touched.
    if (_indices.empty()) return 0;
    UploadPages();

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colours are already multiplied by alpha, from the texture upload and from the shader,
    // so the source factor is one. Using source alpha here would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    // Pixel (0, 0) is the lower left corner with y upwards, the same convention as glScissor, so
    // clip rectangles need no flipping.
    const Matrix4x4 projection = Matrix4x4::Orthographic(0.0f, static_cast<float>(width), 0.0f,
                                                         static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(_program.Uniform("uProjection"), 1, GL_FALSE, &projection.m[0][0]);
    const GLint alphaOnly = _program.Uniform("uAlphaOnly");
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)),
                 _indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    for (const Batch& b : _batches) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so partly covered pixels are kept: 10.3 to 20.6 becomes 10 to 21, a
            // width of 11. The size is held at 0 or more because GL rejects a negative one.
            const int x0 = static_cast<int>(std::floor(b.clip.xMin())),
                      y0 = static_cast<int>(std::floor(b.clip.yMin()));
            const int x1 = static_cast<int>(std::ceil(b.clip.xMax())),
                      y1 = static_cast<int>(std::ceil(b.clip.yMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1f(alphaOnly, b.alphaOnly ? 1.0f : 0.0f);
        // The offset is in bytes, so a batch starting at index 6 passes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.firstIndex * sizeof(uint32_t)));
        ++draws;
    }
    // Scissor and depth mask also affect glClear, so leaving them set would spoil later clears of
    // colour or depth.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return draws;
}
