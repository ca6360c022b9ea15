/*
 * Starts the game in a browser page and runs it from the page's animation frames. Start creates
 * the one WebRun and mounts storage with Begin as the callback; Begin sets up canvas, engine,
 * renderer and input, loads the scene and registers Tick as the main loop. These functions share
 * state through the global run pointer, which has to be set before Begin. If a step checked in
 * Begin fails, Fail puts the reason on the page and the loop is never registered.
 */
#include "engine/platform/web/WebApp.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/web/WebAutomation.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebClipboard.h"
#include "engine/platform/web/WebFont.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebTextInput.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#if defined(DOTCAT_HAS_OPENAL)
#include "engine/audio/openal/OpenALBackend.h"
#endif

// clang-format off
EM_JS(void, dotcat_page_status, (const char* text), {
    var s = document.getElementById("status");
    if (s) s.textContent = UTF8ToString(text);
});

// Publishes the count of drawn frames to the page. The first one also sets a flag and sends an
// event, so a script that starts listening too late can still read the flag.
EM_JS(void, dotcat_frame_drawn, (double frames), {
    window.dotcatFrames = frames;
    if (frames === 1) {
        window.dotcatFirstFrameDrawn = true;
        window.dispatchEvent(new Event("dotcat-first-frame"));
    }
});

// Returns a buffer from the module's heap that the caller has to free. The size counts UTF-8 bytes
// plus the terminator, not characters. A parameter that is absent, empty or unreadable gives an
// empty string.
EM_JS(char*, dotcat_query_parameter, (const char* name), {
    var value = "";
    try { value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || ""; } catch (e) {}
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

namespace {
struct WebRun {
    WebAppOptions options;
    WebCanvas canvas;
    std::unique_ptr<Engine> engine;
    GlRenderer* renderer = nullptr;
    // In seconds, from Now(), unlike the start-up times below. It is the start of the last frame
    // that was run, not of the last Tick.
    double lastFrame = 0.0;
    double frames = 0.0;
    // Milliseconds since navigation at each step of start-up, logged after the first frame.
    double storageReadyAt = 0.0, rendererReadyAt = 0.0, sceneBuiltAt = 0.0;
};
WebRun* run = nullptr;

double Now() {
    return emscripten_get_now() / 1000.0;
}

// Returns nothing, so Begin can report and leave in a single return statement.
void Fail(const std::string& what) {
    Log::Error(Str("dotcat: ", what));
    dotcat_page_status(("无法启动游戏: " + what).c_str());
}

void Tick(void*) {
    const double now = Now();
    // The page's frames come at the display's rate; the game's 30 fps setting
    // skips every other one. A little slack keeps a 60 Hz display at 60.
    const int target = Time::targetFrameRate;
    // At 30 fps the threshold is about 29.3 ms: on a 60 Hz display the call after 16.7 ms is
    // skipped and the one after 33.3 ms runs. At 60 fps it is about 12.7 ms, so small jitter
    // around 16.7 ms loses no frame. A target of 0 or less runs at each call.
    if (target > 0 && now - run->lastFrame < 1.0 / target - 0.004) return;
    // Refresh stands first so that it also runs on the first frame, when the size is passed on
    // whatever it returns.
    if (run->canvas.Refresh(run->options.maxCanvasSide) || run->frames == 0) {
        Screen::SetResolution(run->canvas.width(), run->canvas.height());
        run->renderer->SetSurface(0, run->canvas.width(), run->canvas.height());
    }
    WebTextInput::Update();
    // The first frame has no predecessor to measure from, so it gets a nominal 1/60 s.
    const double dt = run->frames == 0 ? 1.0 / 60.0 : now - run->lastFrame;
    run->lastFrame = now;
    const double frameStartedAt = emscripten_get_now();
    run->engine->Frame(static_cast<float>(dt));
    // Counted before the page is told, so dotcat_frame_drawn sees exactly 1 on the first frame.
    run->frames += 1;
    if (run->frames == 1)
        Log::Info(Str("Start-up (ms after navigation): storage ", run->storageReadyAt, ", renderer ",
                      run->rendererReadyAt, ", scene built ", run->sceneBuiltAt, ", first frame from ",
                      frameStartedAt, " to ", emscripten_get_now()));
    WebAutomation::AfterFrame(*run->engine);
    dotcat_frame_drawn(run->frames);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!Engine::CurrentOrNull()) return EM_FALSE;
    // In the background the page gets no frames: keep the music from running on alone.
    AudioMixer::Get().SetPaused(e->hidden != 0);
    if (e->hidden) {
        // Key and pointer releases that happen while the page is hidden may never reach it, so
        // held input is ended here.
        Input::Instance().ReleaseAll();
        // A hidden page can be discarded without any further event, so this may be the last chance
        // to write.
        WebStorage::Flush();
    }
    return EM_FALSE;
}

void Begin() {
    run->storageReadyAt = emscripten_get_now();
    std::string error;
    if (!run->canvas.Create(run->options.canvasSelector, error)) return Fail(error);
    run->engine = std::make_unique<Engine>();
    // Seeds with the milliseconds since navigation, so the sequence differs between visits: 1.234
    // s gives 1234.
    Random::InitState(static_cast<uint64_t>(Now() * 1000.0));
    GlRenderer& renderer = run->engine->Service<GlRenderer>();
    // Phones: a smaller shadow map keeps the frame inside its budget.
    renderer.shadowMapSize = 1024;
    renderer.offscreenSamples = 0;
    if (!renderer.Initialise(error)) return Fail("renderer: " + error);
    run->renderer = &renderer;
    run->rendererReadyAt = emscripten_get_now();
    FontMetrics::SetDefault(std::make_shared<WebFont>());
    WebClipboard::Install();
    WebInput::Install(run->canvas);
    WebTextInput::Install(run->canvas);
    WebAutomation::Install(run->canvas);
#if defined(DOTCAT_HAS_OPENAL)
    // Silent until the first touch: the page may not sound before it, and the
    // first frame need not wait for the first track.
    AudioMixer::Get().SetBackend(std::make_unique<OpenALBackend>(true));
#endif
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // Called before the scene is loaded, so what the callback registers or changes on the engine
    // is in place for LoadSceneNow.
    if (run->options.onEngineReady) run->options.onEngineReady(*run->engine);
    run->engine->renderingEnabled = true;
    if (!run->engine->LoadSceneNow(run->options.scene)) return Fail("unknown scene " + run->options.scene);
    run->sceneBuiltAt = emscripten_get_now();
    // Reset after the load so that the rate check in Tick measures from here.
    run->lastFrame = Now();
    dotcat_page_status("");
    // A rate of 0 uses the browser's animation frames, and the last 0 makes the call return
    // instead of simulating an endless loop. Tick therefore runs after Begin has returned and
    // reaches its state through run.
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 0);
}
} // namespace

namespace WebApp {
void Start(const WebAppOptions& options) {
    run = new WebRun; // lives as long as the page
    run->options = options;
    const std::string asked = QueryParameter("scene");
    // A scene named in the page's address replaces the configured one, in the run's own copy of
    // the options.
    if (!asked.empty()) run->options.scene = asked;
    WebStorage::Mount(options.dataDir, Begin);
}

std::string QueryParameter(const std::string& name) {
    char* value = dotcat_query_parameter(name.c_str());
    std::string out(value);
    // The buffer came from the module's malloc on the JavaScript side, so free is its match once
    // the text is copied.
    std::free(value);
    return out;
}
} // namespace WebApp
