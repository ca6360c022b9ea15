#pragma once
// The render server of a front end with a GL context: every frame it draws each
// enabled camera (depth order) into the surface, then the UI canvases on top.
// Per camera: shadow map from the sun, opaque surfaces, transparent ones far to
// near, then the glow halos of emissive objects, then the glow sprites (the
// laser dot) with their trails.
//
//   // once, with the window's context current:
//   GlRenderer& renderer = engine.Service<GlRenderer>();
//   if (!renderer.Initialise(error)) ...;
//   // every frame, before engine.Frame(dt):
//   renderer.SetSurface(0, framebufferWidth, framebufferHeight);
//
// Cameras with a targetTexture draw into it instead, and their pixels are read
// back into the RenderTexture after the frame.
#include "engine/core/EngineService.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlApi.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Camera;
class GlUiRenderer;
class GlowSprite;
struct Matrix4x4;

class GlRenderer : public EngineService {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int cameras = 0;
        int uiDrawCalls = 0;
    };

    GlRenderer();
    ~GlRenderer() override;

    // The current engine's renderer if a front end made one.
    static GlRenderer* Find();

    // Compiles the shaders and makes the shared GL objects; needs a current context.
    bool Initialise(std::string& error);
    bool ready() const { return _ready; }

    // Where Render draws: a framebuffer (0 for the window) and its size in pixels.
    void SetSurface(GLuint framebuffer, int width, int height);
    int surfaceWidth() const { return _surfaceWidth; }
    int surfaceHeight() const { return _surfaceHeight; }

    // Draws the whole frame into the surface: cameras, then UI.
    void RenderFrame();
    // Draws one camera (no UI) into a bitmap of the given size.
    bool RenderCameraToBitmap(Camera& camera, int width, int height, Bitmap& out);

    const Stats& stats() const { return _stats; }
    // Shadow map edge in texels, set before Initialise. A room of a few metres
    // gets texels of well under a centimetre from 1024.
    int shadowMapSize = 1024;
    // Multisampling of offscreen targets (shots, previews).
    int offscreenSamples = 4;

    int Order() const override { return 1000; }
    bool DrawsFrames() const override { return true; }
    void Render() override;
    void FrameEnd() override;

private:
    struct Resources;
    void DrawCamera(Camera& camera, GLuint framebuffer, int surfaceWidth, int surfaceHeight);
    void ReadBackTargets();
    void DrawSprites(Camera& camera, const Matrix4x4& viewProjection,
                     const std::vector<const GlowSprite*>& sprites);

    std::unique_ptr<Resources> _gl;
    std::unique_ptr<GlUiRenderer> _ui;
    bool _ready = false;
    GLuint _surface = 0;
    int _surfaceWidth = 1, _surfaceHeight = 1;
    int64_t _frame = 0;
    Stats _stats;
};
