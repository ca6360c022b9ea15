/*
 * Turns the arguments into options, readies the content, reporters, data folder and script, then
 * steps an engine with a constant frame time until the script and the frame target are both
 * satisfied. Everything that can be refused with exit code 2 is checked before the log sink is
 * replaced and the engine is built. Reporters share one list: they are reset before the scene
 * loads, called after every frame, and asked to fill in the summary at the end.
 */
#include "app/SimCommand.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Storage.h"
#include "game/SaveManage/SaveManage.h"
#include <chrono>
#include <cmath>

namespace {
struct SimOptions {
    std::string scene;
    double seconds = 10.0;
    // Tells an explicit --seconds apart from the default 10, because a script without --seconds
    // runs only as long as the script itself.
    bool secondsGiven = false;
    double fps = 60.0;
    uint64_t seed = 0;
    std::string dataDir;
    std::string script;
    std::set<std::string> trace;
};

// "log" is handled by the log sink in RunSimCommand; the other channels are passed on to the
// reporters' afterFrame.
const std::set<std::string> kTraceChannels = {"states", "goals", "log", "poses"};

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    CommandLine line(args);
    while (line.More()) {
        std::string flag = line.Next();
        std::string value;
        if (flag == "--scene") {
            if (!line.Value(flag, o.scene, error)) return false;
        } else if (flag == "--seconds") {
            if (!line.Number(flag, o.seconds, error)) return false;
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. With --fps at most 1000 the frame target stays within 1e10, well inside
            // int64_t.
            if (!(o.seconds >= 0 && o.seconds <= 1e7))
                return CommandLine::Fail(error, "--seconds must be 0..1e7");
            o.secondsGiven = true;
        } else if (flag == "--fps") {
            if (!line.Number(flag, o.fps, error)) return false;
            if (!(o.fps >= 1 && o.fps <= 1000)) return CommandLine::Fail(error, "--fps must be 1..1000");
        } else if (flag == "--seed") {
            if (!line.Seed(flag, o.seed, error)) return false;
        } else if (flag == "--data-dir") {
            if (!line.Value(flag, o.dataDir, error)) return false;
        } else if (flag == "--script") {
            if (!line.Value(flag, o.script, error)) return false;
        } else if (flag == "--trace") {
            if (!line.Value(flag, value, error)) return false;
            // Channels add up in a set, so repeating --trace widens the selection and naming a
            // channel twice changes nothing.
            for (const std::string& channel : CommandLine::Split(value, ',')) {
                if (!kTraceChannels.count(channel))
                    return CommandLine::Fail(
                        error, "--trace takes states, goals, log and poses, separated by commas");
                o.trace.insert(channel);
            }
        } else {
            return CommandLine::Fail(error, Str("unknown option ", flag));
        }
    }
    if (o.scene.empty()) return CommandLine::Fail(error, "--scene NAME is required");
    return true;
}

std::string KnownScenes() {
    return CommandLine::Join(SceneManager::RegisteredScenes(), ", ");
}
} // namespace

namespace SimReporters {
std::vector<SimReporter>& All() {
    // Built on the first call, so registering a reporter doesn't depend on the order in which
    // files initialise their globals.
    static std::vector<SimReporter> reporters;
    return reporters;
}
void Register(SimReporter reporter) {
    All().push_back(std::move(reporter));
}
} // namespace SimReporters

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(args, options, error)) {
        err << "dotcat sim: " << error << "\n";
        return 2;
    }
    // Registration comes before the name check, which only accepts a scene registered by then.
    RegisterContent();
    SimReporters::RegisterAll();
    if (!SceneManager::IsRegistered(options.scene)) {
        err << "dotcat sim: unknown scene \"" << options.scene << "\" (known: " << KnownScenes() << ")\n";
        return 2;
    }
    // Has to precede PrepareDataFolder, which would otherwise work on the folder in force before
    // the option was applied.
    if (!options.dataDir.empty()) Storage::SetDataDir(options.dataDir);
    bool writable = false;
    {
        const LogCapture said; // the one line below says it
        writable = Save::SaveManage::PrepareDataFolder(error);
    }
    if (!writable) {
        err << "dotcat sim: " << error << "\n";
        return 2;
    }

    ScriptRunner runner;
    bool hasScript = !options.script.empty();
    if (hasScript && !runner.LoadFile(options.script, error)) {
        err << "dotcat sim: " << error << "\n";
        return 2;
    }

    const bool traceLog = options.trace.count("log") > 0;
    // With the log trace on, lines of every level go to `out` among the other traces; otherwise
    // info lines are dropped and the rest go to stderr, keeping `out` for the summary. The sink
    // holds `out` by reference, so it must be taken down before this function returns.
    Log::Sink previousSink = Log::SetSink([&out, traceLog](const LogLine& line) {
        if (traceLog) {
            const char* level = line.level == LogLevel::Info      ? "info"
                                : line.level == LogLevel::Warning ? "warning"
                                                                  : "error";
            out << "[" << level << "] " << line.text << "\n";
        } else if (line.level != LogLevel::Info) {
            std::fprintf(stderr, "[%s] %s\n", line.level == LogLevel::Warning ? "warning" : "error",
                         line.text.c_str());
        }
    });

    Engine engine;
    // Seeded before the scene loads, so random draws made while loading repeat with the same seed
    // as well.
    Random::InitState(options.seed);
    // Resetting installs the reporters' hooks, so it must happen before loading for them to catch
    // what the scene does as it starts.
    for (SimReporter& r : SimReporters::All())
        if (r.reset) r.reset();

    const auto wallStart = std::chrono::steady_clock::now();
    engine.LoadSceneNow(options.scene);
    const float dt = static_cast<float>(1.0 / options.fps);
    // Counted in frames, not summed seconds, so that 2 s at 50 fps is exactly 100 frames.
    const int64_t targetFrames = std::llround(options.seconds * options.fps);
    // With both a script and --seconds, the later of the two ends the run: a script done after 90
    // frames with --seconds 2 at 60 fps still runs to frame 120.
    const bool runUntilSeconds = !hasScript || options.secondsGiven;
    int64_t frames = 0;
    for (;;) {
        bool scriptDone = !hasScript || runner.finished();
        bool timeDone = !runUntilSeconds || frames >= targetFrames;
        if (scriptDone && timeDone) break;
        if (hasScript && !runner.finished()) {
            runner.BeforeFrame(dt);
            if (runner.failed()) break;
            // BeforeFrame may have finished the script just now. Leaving here avoids one extra
            // frame when no time is left to fill; otherwise the frame runs as usual.
            if (runner.finished() && timeDone) break;
        }
        engine.Frame(dt);
        ++frames;
        for (SimReporter& r : SimReporters::All())
            if (r.afterFrame) r.afterFrame(out, options.trace);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    Json summary;
    summary["scene"] = engine.activeScene().name;
    // Derived from the frame count rather than a running sum, to the millisecond: 100 frames at 60
    // fps give 1.667.
    summary["sim_seconds"] = std::round(static_cast<double>(frames) / options.fps * 1000.0) / 1000.0;
    summary["frames"] = frames;
    summary["fixed_steps"] = engine.fixedStepCount();
    summary["wall_seconds"] = std::round(wallSeconds * 1e6) / 1e6;
    // Defaults that keep both keys in the summary when no reporter overwrites them, as happens to
    // cat_state in a scene without a cat.
    summary["cat_state"] = nullptr;
    summary["transitions"] = Json::array();
    for (SimReporter& r : SimReporters::All())
        if (r.summarise) r.summarise(summary);
    // A failed script leaves the loop but not the function, so the summary is still printed, with
    // the reason in it, before exit code 1.
    if (runner.failed()) summary["script_failure"] = runner.failure();
    out << summary.dump() << std::endl;

    Log::SetSink(std::move(previousSink));
    if (runner.failed()) {
        err << "dotcat sim: " << runner.failure() << "\n";
        return 1;
    }
    return 0;
}
