/*
 * Runs the game in a window, or plays a scene unseen and saves its last frame as a PNG. Both
 * commands parse their flags, register the content, check the scene name, prepare the data folder,
 * open a window, start the engine's services and load the scene, in that order. The window command
 * then hands over to the desktop loop, while the shot command counts fixed frames itself, drives a
 * script if one is given and draws into its own framebuffer. Exit code 2 stands for bad arguments
 * or a build without the window front end, 1 for a failure while opening, running or drawing.
 */
#include "app/PlayCommand.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Storage.h"
#include "game/SaveManage/SaveManage.h"
#include <chrono>
#include <cmath>

#if defined(DOTCAT_DESKTOP)
#include "engine/input/Screen.h"
#include "engine/platform/desktop/DesktopApp.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlRenderer.h"
#endif

namespace {
// Shots run at the sim's default frame time, so the same script lands on the same frame.
// (Unused where there is no renderer to take one.)
[[maybe_unused]] constexpr double kShotFps = 60.0;
// ParseSize tests against this before it casts, so both sides fit an int.
constexpr int kMaxShotSide = 8192;

struct PlayOptions {
    std::string scene;
    std::string dataDir;
    // 0 means that --frames was not given. It is passed to the desktop loop as it is, and the
    // closing report is printed only above 0.
    int64_t frames = 0;
};

struct ShotOptions {
    std::string scene;
    double after = 0.0;
    // Tells --after 0 from no --after at all, since both leave the number at 0.
    bool afterGiven = false;
    std::string script;
    int width = 1320;
    int height = 600;
    std::string out;
    std::string dataDir;
    uint64_t seed = 0;
};

bool ParsePlay(const std::vector<std::string>& args, PlayOptions& o, std::string& error) {
    CommandLine line(args);
    while (line.More()) {
        // Flags may come in any order, and one given twice keeps its last value.
        const std::string flag = line.Next();
        if (flag == "--scene") {
            if (!line.Value(flag, o.scene, error)) return false;
        } else if (flag == "--data-dir") {
            if (!line.Value(flag, o.dataDir, error)) return false;
        } else if (flag == "--frames") {
            // Not for players: smoke tests run a few frames and stop.
            double frames = 0;
            if (!line.Number(flag, frames, error)) return false;
            // The upper bound keeps the cast below well inside int64_t, and the floor test turns
            // away values such as 2.5.
            if (!(frames >= 1 && frames <= 1e9 && frames == std::floor(frames)))
                return CommandLine::Fail(error, "--frames must be a whole number >= 1");
            o.frames = static_cast<int64_t>(frames);
        } else {
            return CommandLine::Fail(error, Str("unknown option ", flag));
        }
    }
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto parts = CommandLine::Split(text, 'x');
    double w = 0, h = 0;
    // "1320x600" gives two parts. "1320x" has an empty second part, which ParseNumber refuses, and
    // "1x2x3" has three parts.
    if (parts.size() != 2 || !CommandLine::ParseNumber(parts[0], w) || !CommandLine::ParseNumber(parts[1], h))
        return false;
    if (w != std::floor(w) || h != std::floor(h) || w < 1 || h < 1 || w > kMaxShotSide || h > kMaxShotSide)
        return false;
    // Set only once both sides have passed, so a refused size leaves the caller's values alone.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseShot(const std::vector<std::string>& args, ShotOptions& o, std::string& error) {
    CommandLine line(args);
    while (line.More()) {
        const std::string flag = line.Next();
        std::string value;
        if (flag == "--scene") {
            if (!line.Value(flag, o.scene, error)) return false;
        } else if (flag == "--after") {
            if (!line.Number(flag, o.after, error)) return false;
            if (!(o.after >= 0 && o.after <= 1e6))
                return CommandLine::Fail(error, "--after must be 0..1e6 seconds");
            o.afterGiven = true;
        } else if (flag == "--script") {
            if (!line.Value(flag, o.script, error)) return false;
        } else if (flag == "--size") {
            if (!line.Value(flag, value, error)) return false;
            if (!ParseSize(value, o.width, o.height))
                return CommandLine::Fail(error, Str("--size takes WIDTHxHEIGHT, each 1..", kMaxShotSide));
        } else if (flag == "--out") {
            if (!line.Value(flag, o.out, error)) return false;
        } else if (flag == "--data-dir") {
            if (!line.Value(flag, o.dataDir, error)) return false;
        } else if (flag == "--seed") {
            if (!line.Seed(flag, o.seed, error)) return false;
        } else {
            return CommandLine::Fail(error, Str("unknown option ", flag));
        }
    }
    // Can be judged only after the last flag has been read. An empty value counts as missing too.
    if (o.scene.empty()) return CommandLine::Fail(error, "--scene NAME is required");
    if (o.out.empty()) return CommandLine::Fail(error, "--out FILE.png is required");
    return true;
}

std::string KnownScenes() {
    return CommandLine::Join(SceneManager::RegisteredScenes(), ", ");
}
} // namespace

int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayOptions options;
    std::string error;
    if (!ParsePlay(args, options, error)) {
        err << "dotcat: " << error << "\n";
        return 2;
    }
    // Has to come before the scene checks, which look names up among the registered scenes and
    // list them in the error.
    RegisterContent();
    if (options.scene.empty()) options.scene = SceneManager::IsRegistered("Start") ? "Start" : "Sandbox";
    if (!SceneManager::IsRegistered(options.scene)) {
        err << "dotcat: unknown scene \"" << options.scene << "\" (known: " << KnownScenes() << ")\n";
        return 2;
    }
    // Comes before PrepareDataFolder so that --data-dir already holds when the folder is prepared.
    if (!options.dataDir.empty()) Storage::SetDataDir(options.dataDir);
    // An unwritable folder is logged and told to the player in the game.
    Save::SaveManage::PrepareDataFolder(error);
#if defined(DOTCAT_DESKTOP)
    DesktopWindow window; // outlives the engine: the renderer frees GL objects in its context
    if (!window.Open({}, error)) {
        err << "dotcat: " << error
            << "; without a display run xvfb-run -a ./dotcat play, or ./dotcat serve and a browser\n";
        return 1;
    }
    Engine engine;
    // Seeded from the clock, so runs differ from one another, unlike a shot with its fixed seed.
    Random::InitState(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!StartDesktopServices(engine, window, error)) {
        err << "dotcat: renderer: " << error << "\n";
        return 1;
    }
    engine.LoadSceneNow(options.scene);
    DesktopLoopOptions loop;
    loop.quitAfterFrames = options.frames;
    DesktopLoopStats stats;
    const int status = RunDesktopLoop(engine, window, loop, &stats);
    // A counted run is a check (CI, a smoke test): say how it went.
    if (options.frames > 0)
        out << "dotcat: " << stats.frames << " frames in " << stats.seconds << " s, scene "
            << engine.activeScene().name << "\n";
    return status;
#else
    (void)out;
    err << "dotcat: this build has no window front end; use `dotcat sim`\n";
    return 2;
#endif
}

int RunShotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ShotOptions options;
    std::string error;
    if (!ParseShot(args, options, error)) {
        err << "dotcat shot: " << error << "\n";
        return 2;
    }
    RegisterContent();
    if (!SceneManager::IsRegistered(options.scene)) {
        err << "dotcat shot: unknown scene \"" << options.scene << "\" (known: " << KnownScenes() << ")\n";
        return 2;
    }
    ScriptRunner runner;
    const bool hasScript = !options.script.empty();
    // Loaded before a window is opened, so a script that cannot be loaded is reported with exit
    // code 2 even where there is no display.
    if (hasScript && !runner.LoadFile(options.script, error)) {
        err << "dotcat shot: " << error << "\n";
        return 2;
    }
    if (!options.dataDir.empty()) Storage::SetDataDir(options.dataDir);
    // An unwritable folder is logged and told to the player in the game.
    Save::SaveManage::PrepareDataFolder(error);
#if defined(DOTCAT_DESKTOP)
    DesktopWindowOptions hidden;
    hidden.visible = false;
    // The window is needed for its GL context, not its area: the picture goes into the framebuffer
    // below, whose size comes from --size.
    hidden.width = 64;
    hidden.height = 64;
    hidden.samples = 0;
    DesktopWindow window;
    if (!window.Open(hidden, error)) {
        err << "dotcat shot: " << error << " (run it under xvfb-run -a)\n";
        return 1;
    }
    Log::SetQuiet(true);
    // The scene lays itself out for the picture's size, as it would for a window of that size.
    Screen::SetResolution(options.width, options.height);
    Engine engine;
    // The seed is 0 unless --seed is given, so repeated shots start from the same random state.
    Random::InitState(options.seed);
    if (!StartDesktopServices(engine, window, error, false)) {
        err << "dotcat shot: renderer: " << error << "\n";
        return 1;
    }
    GlRenderer& renderer = engine.Service<GlRenderer>();
    // Declared after the window and the engine, so it is destroyed before them, while the GL
    // context still exists.
    GlFramebuffer target;
    if (!target.Create(options.width, options.height, renderer.offscreenSamples, error)) {
        err << "dotcat shot: " << error << "\n";
        return 1;
    }
    // Points the renderer at the framebuffer before the scene is loaded, so the frames are drawn
    // at the picture's size.
    renderer.SetSurface(target.drawFramebuffer(), options.width, options.height);

    engine.LoadSceneNow(options.scene);
    const float dt = static_cast<float>(1.0 / kShotFps);
    // Seconds become whole frames at 60 a second, rounded to the nearest: 1.5 gives 90 and 0.01
    // gives 1.
    const int64_t targetFrames = std::llround(options.after * kShotFps);
    // A script without --after decides the length alone. With no script the time decides, even
    // when it is the default 0.
    const bool runUntilSeconds = !hasScript || options.afterGiven;
    int64_t frames = 0;
    // The same schedule as sim: the script and the time both have to be done.
    for (;;) {
        const bool scriptDone = !hasScript || runner.finished();
        const bool timeDone = !runUntilSeconds || frames >= targetFrames;
        // At least one frame is run: with neither script nor --after both conditions hold at once,
        // yet the loop goes round one time before the picture. With --after 1 and a script that
        // ends at frame 40, it carries on to frame 60.
        if (scriptDone && timeDone && frames > 0) break;
        // A shot is of one moment: --after cuts a longer script short there.
        if (options.afterGiven && frames >= targetFrames && frames > 0) break;
        if (hasScript && !runner.finished()) {
            // The script acts first, so the frame that follows already sees its effect. A failed
            // step leaves the loop before that frame is run.
            runner.BeforeFrame(dt);
            if (runner.failed()) break;
        }
        engine.Frame(dt);
        ++frames;
    }
    if (runner.failed()) {
        err << "dotcat shot: " << runner.failure() << "\n";
        return 1;
    }
    // Draws the state the last frame left behind, which ReadPixels then copies out of the target.
    renderer.RenderFrame();
    Bitmap picture;
    if (!target.ReadPixels(picture) || !PngFile::Write(picture, options.out, error)) {
        err << "dotcat shot: " << (error.empty() ? "cannot read the picture back" : error) << "\n";
        return 1;
    }
    // The time comes from the frames run, not from --after: a script that finishes after 90 frames
    // reports 1.5 s.
    out << "dotcat shot: " << options.out << " " << options.width << "x" << options.height << " after "
        << static_cast<double>(frames) / kShotFps << " s, " << renderer.stats().drawCalls << " 3D and "
        << renderer.stats().uiDrawCalls << " UI draw calls\n";
    return 0;
#else
    (void)out;
    err << "dotcat shot: this build has no renderer; use `dotcat sim`\n";
    return 2;
#endif
}
