#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/io/Storage.h"

namespace {
std::map<std::string, StepFactory>& StepRegistry() {
    static std::map<std::string, StepFactory> registry;
    return registry;
}
std::map<std::string, UntilFactory>& UntilRegistry() {
    static std::map<std::string, UntilFactory> registry;
    return registry;
}
} // namespace

namespace ScriptSteps {
void Register(const std::string& key, StepFactory factory) {
    StepRegistry()[key] = std::move(factory);
}
void RegisterUntil(const std::string& kind, UntilFactory factory) {
    UntilRegistry()[kind] = std::move(factory);
}
const std::map<std::string, StepFactory>& Factories() {
    return StepRegistry();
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
} // namespace ScriptSteps

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!Storage::ReadText(path, text)) {
        error = Str("cannot read script ", path);
        return false;
    }
    Json script;
    if (!TryParseJson(text, script)) {
        error = Str("script ", path, " is not valid JSON");
        return false;
    }
    return Load(script, error);
}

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
        std::string where = Str("step ", i + 1, " ", step.dump());
        if (!step.is_object()) {
            error = Str(where, ": a step is a JSON object");
            return false;
        }
        const StepFactory* factory = nullptr;
        for (auto it = step.begin(); it != step.end() && !factory; ++it) {
            auto found = StepRegistry().find(it.key());
            if (found != StepRegistry().end()) factory = &found->second;
        }
        if (!factory) {
            error = Str(where, ": unknown step kind");
            return false;
        }
        std::string stepError;
        std::unique_ptr<ScriptStep> built = (*factory)(step, stepError);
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
            if (_context.failure.empty()) _context.failure = "failed";
            _context.failure = Str(step.description, ": ", _context.failure);
            return;
        }
        ++_index;
        _begun = false;
    }
    _context.elapsed += dt;
}
