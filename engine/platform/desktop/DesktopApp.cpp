/*
 * Brings up the desktop services in an order where a renderer failure stops the rest, then drives
 * the engine frame by frame until the window asks to close. StartDesktopServices has to succeed
 * before RunDesktopLoop, which looks the renderer up in the engine and refuses to run without a
 * ready one. In the loop, window events and the framebuffer size come first, then one engine
 * frame, then the buffer swap, and last the FramePacer's sleep.
 */
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FramePacer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/text/TrueTypeFont.h"
#include "engine/ui/FontMetrics.h"
#include <chrono>
#include <thread>
#if defined(DOTCAT_HAS_OPENAL)
#include "engine/audio/AudioMixer.h"
#include "engine/audio/openal/OpenALBackend.h"
#endif

namespace {
double Now() {
    using Clock = std::chrono::steady_clock;
    // The first call fixes the zero point, so times stay small, and the steady clock cannot jump
    // back when the system time is changed.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void LoadSystemFont() {
    // Loaded once per process: the font file is megabytes and never changes.
    static std::shared_ptr<TrueTypeFont> font;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a missing or broken font is searched for and logged once per
        // process instead of at each start.
        tried = true;
        int face = 0;
        const std::string path = TrueTypeFont::FindSystemFont(face);
        std::string error;
        if (path.empty())
            Log::Warning("no CJK font found (install fonts-wqy-microhei); text is drawn as boxes");
        else if (!(font = TrueTypeFont::Load(path, face, error)))
            Log::Warning(Str("font ", path, ": ", error, "; text is drawn as boxes"));
    }
    // Runs on later calls too, handing the same loaded font to FontMetrics again.
    if (font) FontMetrics::SetDefault(font);
}
} // namespace

bool StartDesktopServices(Engine& engine, DesktopWindow& window, std::string& error, bool withAudio) {
    GlRenderer& renderer = engine.Service<GlRenderer>();
    if (!renderer.Initialise(error)) return false;
    renderer.SetSurface(0, window.framebufferWidth(), window.framebufferHeight());
    LoadSystemFont();
    if (window.isOpen()) window.InstallClipboard();
#if defined(DOTCAT_HAS_OPENAL)
    if (withAudio) AudioMixer::Get().SetBackend(std::make_unique<OpenALBackend>());
#else
    (void)withAudio;
#endif
    return true;
}

int RunDesktopLoop(Engine& engine, DesktopWindow& window, const DesktopLoopOptions& options,
                   DesktopLoopStats* stats) {
    GlRenderer* renderer = engine.FindService<GlRenderer>();
    if (!renderer || !renderer->ready()) {
        Log::Error("the desktop loop needs StartDesktopServices first");
        return 1;
    }
    engine.renderingEnabled = true;
    FramePacer pacer;
    // SwapInterval returns at least 1, so -1 differs from it and forces the first SetSwapInterval
    // call.
    int interval = -1;
    const double start = Now();
    double last = start;
    int64_t frames = 0;
    while (!window.shouldClose()) {
        window.PollEvents();
        const int width = window.framebufferWidth(), height = window.framebufferHeight();
        if (width <= 0 || height <= 0) {
            // Minimised: nothing to draw, and the game waits like a phone app in the background.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Keeps the time spent minimised out of the next frame's time, which would otherwise
            // jump by the whole pause.
            last = Now();
            continue;
        }
        Screen::SetResolution(width, height);
        renderer->SetSurface(0, width, height);
        const int refresh = window.refreshRate();
        // Recomputed each frame because both the target and the monitor may change. For 30 fps on
        // 60 Hz it gives 2; for 60 fps on 75 Hz it gives 1 and the pacer sleeps instead.
        const int wanted = FramePacer::SwapInterval(Time::targetFrameRate, refresh);
        if (wanted != interval) {
            interval = wanted;
            window.SetSwapInterval(interval);
        }
        const double now = Now();
        engine.Frame(static_cast<float>(now - last));
        ++frames;
        // Takes the time read before Frame, so the next frame time also covers this frame's work,
        // swap and sleep.
        last = now;
        window.SwapBuffers();
        if (options.quitAfterFrames > 0 && frames >= options.quitAfterFrames) break;
        const double sleep = pacer.Pace(Now(), Time::targetFrameRate, refresh);
        if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    engine.renderingEnabled = false;
    if (stats) *stats = {frames, Now() - start};
    return 0;
}
