/*
 * Turns a JSON script into a row of step objects and plays them against the frames. Loading passes
 * each array element to KindOf, which picks a registered kind by the element's keys, and that
 * kind's factory builds the step. The two registries are shared by the whole process and must be
 * filled before a lookup, so Load registers the kinds first. BeforeFrame then drives the current
 * step through Begin, Tick and End, with the clock and the failure text kept in one context that
 * the steps share.
 */
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/io/Storage.h"
#include "engine/io/Utf8.h"
#include <algorithm>

namespace {
// A static inside the function is built on first use, so registering works even from another
// file's static initialiser.
std::map<std::string, StepKind>& StepRegistry() {
    static std::map<std::string, StepKind> registry;
    return registry;
}
std::map<std::string, UntilFactory>& UntilRegistry() {
    static std::map<std::string, UntilFactory> registry;
    return registry;
}
// How much of a step a message quotes, and how deep it looks into it.
constexpr size_t kQuoteLength = 80;
constexpr int kQuoteDepth = 6;

// The text may run a little past the limit, since open brackets are still closed; Quote makes the
// final cut.
void AppendShort(const Json& value, std::string& out, int depth) {
    if (out.size() > kQuoteLength) return;
    if (!value.is_structured()) {
        // With the replace handler, invalid UTF-8 in a script gives a substitute character instead
        // of an exception.
        std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        // One byte more than the limit is kept so that the size checks see the quote as full: a
        // 500-byte string adds 81, and 81 > 80 stops the walk.
        out += text.substr(0, kQuoteLength + 1);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    if (depth >= kQuoteDepth && !value.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kQuoteLength; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":";
            AppendShort(it.value(), out, depth + 1);
        }
    }
    out += object ? '}' : ']';
}

// The step kind a step object names: the one registered key among its keys whose
// options cover all the others ("camera" is a kind of its own and an option of "dot").
const StepKind* KindOf(const Json& step, std::string& kindName, std::string& error) {
    // Keeps the complaint about the first registered key that did not fit, in case no other does.
    // In {"camera": "auto", "dot": [0, 0, 1]}, "camera" may be turned down for the stray "dot"
    // before "dot" is accepted, so `error` can be filled on success and callers must go by the
    // pointer.
    const StepKind* fallback = nullptr;
    for (auto it = step.begin(); it != step.end(); ++it) {
        auto found = StepRegistry().find(it.key());
        if (found == StepRegistry().end()) continue;
        const std::vector<std::string>& options = found->second.options;
        std::string stray;
        for (auto key = step.begin(); key != step.end() && stray.empty(); ++key)
            if (key.key() != it.key() &&
                std::find(options.begin(), options.end(), key.key()) == options.end())
                stray = key.key();
        if (stray.empty()) {
            kindName = it.key();
            return &found->second;
        }
        if (!fallback) {
            fallback = &found->second;
            error = Str("\"", stray, "\" does not belong in a \"", it.key(), "\" step");
        }
    }
    if (!fallback) error = "unknown step kind";
    return nullptr;
}
} // namespace

namespace ScriptSteps {
void Register(const std::string& key, StepFactory factory, std::vector<std::string> options) {
    StepRegistry()[key] = {std::move(factory), std::move(options)};
}
void RegisterUntil(const std::string& kind, UntilFactory factory) {
    UntilRegistry()[kind] = std::move(factory);
}
const std::map<std::string, StepKind>& Kinds() {
    return StepRegistry();
}

// Unlike KindOf, this does not look for stray keys, so one step can build another from an object
// written for its own kind.
std::unique_ptr<ScriptStep> Make(const std::string& kind, const Json& step, std::string& error) {
    auto found = StepRegistry().find(kind);
    if (found == StepRegistry().end()) {
        error = Str("unknown step kind \"", kind, "\"");
        return nullptr;
    }
    return found->second.factory(step, error);
}

std::string Quote(const Json& value) {
    std::string out;
    AppendShort(value, out, 0);
    return Utf8::Prefix(out, kQuoteLength);
}
const std::map<std::string, UntilFactory>& UntilFactories() {
    return UntilRegistry();
}

bool ReadNumber(const Json& step, const std::string& key, double& out, std::string& error, bool required) {
    auto it = step.find(key);
    if (it == step.end()) {
        if (required) error = Str("\"", key, "\" is missing");
        return !required;
    }
    if (!it->is_number()) {
        error = Str("\"", key, "\" must be a number");
        return false;
    }
    out = it->get<double>();
    return true;
}

// A missing optional key leaves the caller's default in `seconds`, which must then pass the range
// check too.
bool ReadSeconds(const Json& step, const std::string& key, double& out, std::string& error, bool required) {
    double seconds = out;
    if (!ReadNumber(step, key, seconds, error, required)) return false;
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(seconds >= 0.0 && seconds <= kLongestSeconds)) {
        error = Str("\"", key, "\" must be from 0 to ", kLongestSeconds, " seconds");
        return false;
    }
    out = seconds;
    return true;
}
} // namespace ScriptSteps

// A file that cannot be read or parsed leaves the script loaded before it untouched.
bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!Storage::ReadText(path, text)) {
        error = Str("cannot read script ", path);
        return false;
    }
    Json script;
    std::string why;
    if (!TryParseJson(text, script, &why)) {
        error = Str("script ", path, " is not valid JSON: ", why);
        return false;
    }
    return Load(script, error);
}

// Steps built before a bad one stay in the list, so a runner must not be played after false.
bool ScriptRunner::Load(const Json& script, std::string& error) {
    ScriptSteps::RegisterAll();
    _steps.clear();
    _index = 0;
    _begun = false;
    _context = {};
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        error = "a script is a JSON object with a \"steps\" array";
        return false;
    }
    const Json& steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        std::string where = Str("step ", i + 1, " ", ScriptSteps::Quote(step));
        if (!step.is_object()) {
            error = Str(where, ": a step is a JSON object");
            return false;
        }
        std::string kindName, stepError;
        const StepKind* kind = KindOf(step, kindName, stepError);
        if (!kind) {
            error = Str(where, ": ", stepError);
            return false;
        }
        std::unique_ptr<ScriptStep> built = kind->factory(step, stepError);
        if (!built) {
            error = Str(where, ": ", stepError);
            return false;
        }
        built->description = where;
        _steps.push_back(std::move(built));
    }
    return true;
}

void ScriptRunner::BeforeFrame(float dt) {
    _context.dt = dt;
    // A step that ends at once lets the next one begin in the same frame, so
    // a row of instant steps (a key, a press) does not cost a frame each.
    while (!finished()) {
        ScriptStep& step = *_steps[_index];
        if (!_begun) {
            _begun = true;
            step.Begin(_context);
        }
        StepStatus status = step.Tick(_context);
        if (status == StepStatus::Running) break;
        step.End(_context);
        if (status == StepStatus::Failed) {
            // failed() goes by this text alone; left empty, the same step would be ticked again
            // next frame.
            if (_context.failure.empty()) _context.failure = "failed";
            _context.failure = Str(step.description, ": ", _context.failure);
            return;
        }
        ++_index;
        _begun = false;
    }
    // Added after the steps have run, so they see the time at the frame's start: with dt 0.5 the
    // first two frames show 0 and 0.5.
    _context.elapsed += dt;
}
