// What one frame of the Sandbox costs to draw at half the reference size
// (1320 x 600), on whatever GL the display offers: Mesa's llvmpipe under
// xvfb-run on a machine without a GPU. Skips (with a message) without a display.
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlRenderer.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {
DesktopWindow* Context(std::string& error) {
    static std::unique_ptr<DesktopWindow> window;
    static std::string failure;
    if (!window && failure.empty()) {
        auto w = std::make_unique<DesktopWindow>();
        DesktopWindowOptions hidden;
        hidden.visible = false;
        hidden.width = hidden.height = 32;
        hidden.samples = 0;
        if (w->Open(hidden, failure)) window = std::move(w);
    }
    error = failure;
    return window.get();
}

// range(0): multisampling of the target (the window asks for 4).
void BM_SandboxFrame(benchmark::State& state) {
    std::string error;
    DesktopWindow* window = Context(error);
    if (!window) {
        state.SkipWithError(("no display (" + error + "); run under xvfb-run -a").c_str());
        return;
    }
    const int width = 1320, height = 600;
    Screen::SetResolution(width, height);
    RegisterContent();
    {
        Engine engine;
        if (!StartDesktopServices(engine, *window, error, false)) {
            state.SkipWithError(error.c_str());
            return;
        }
        GlRenderer& renderer = engine.Service<GlRenderer>();
        GlFramebuffer target;
        if (!target.Create(width, height, static_cast<int>(state.range(0)), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        renderer.SetSurface(target.drawFramebuffer(), width, height);
        engine.LoadSceneNow("Sandbox");
        engine.renderingEnabled = true;
        // Shaders compile and meshes upload on the first frames.
        for (int i = 0; i < 3; ++i)
            engine.Frame(1.0f / 60.0f);
        glFinish();
        for (auto _ : state) {
            engine.Frame(1.0f / 60.0f);
            // Wait for the GPU (here: the CPU rasteriser) to finish the frame.
            glFinish();
        }
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = renderer.stats().triangles;
    }
    Screen::Reset();
}
BENCHMARK(BM_SandboxFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
