#pragma once
// Runs a script file (a JSON object with "steps") against the engine, one step
// after another, as a player would act. Each kind of step is a small class
// registered by name; steps that drive a module (the stick, the laser, the UI)
// are registered next to the code that knows that module.
//
// Step kinds (times in simulated seconds, positions in reference canvas units
// of 2640 x 1200 with the origin bottom left):
//   {"wait": 2}                                  do nothing for 2 s
//   {"stick": [h, v], "for": 1}                  hold the laser stick
//   {"dot": [x, y, z] | {"at": NAME, "offset": [x, y, z]}, "speed": 0.8, "within": 0.1, "timeout": 10,
//    "camera": "auto"}                           "auto": press the next-camera button until a camera can
//    reach it
//   {"lead": [[x, y, z], ...], "ahead": 0.8, "speed": 2, "within": 0.4, "timeout": 30, "camera": "auto"}
//                                                leads the cat along the route of waypoints, the dot kept
//                                                on it `ahead` m in front of the cat, until the cat is within
//                                                `within` of the last (app/ScriptStepsLead.cpp); a
//                                                cat that stops watching the dot is lured again
//   {"lead": NAME | {"at": NAME, "offset": [x, y, z]}, "turn": 20, ...}
//                                                the same to one object; with "turn" the dot keeps within
//                                                that many degrees of the cat's gaze, drawing it round
//   {"lure": 0.8, "speed": 2.5, "timeout": 20, "camera": "auto"}
//                                                shake the dot on the floor 0.8 m before the cat's eyes
//                                                (short of a wall) until the cat looks at it
//                                                (app/ScriptStepsLure.cpp)
//   {"laser": true}   {"camera": "next" | "prev"}
//   {"press": "openDot"}                         click the first active button of that name or path ending
//   {"tap": [x, y]}   {"drag": [[x0, y0], [x1, y1]], "for": 0.5}
//   {"key": "D"}      {"type": "text"}           {"clipboard": "text"}
//   {"until": "state:Waiting" | "completed" | "goal:2" | "marked:2" | "scene:SelectGame" | "focus:Ray"
//    | "height:0.6" | "active:food", "timeout": 20}
//                                                "marked:2": the third goal line shows reached;
//                                                "active:": an object of that name or path is active;
//                                                a leading "!" waits for the condition to stop holding
// By name (app/ScriptStepsNamed.cpp): {"press": "levelName"} focuses a text field;
// {"press": "Chair(Clone)"} or {"tap": "icon3"} taps a 3D object through the camera
// or a UI element's centre; {"drag": {"from": "icon3", "to": [x, y]}, "for": 0.5}.
//
//   ScriptRunner runner;
//   if (!runner.Load(json, error)) ...;
//   while (!runner.finished()) { runner.BeforeFrame(dt); engine.Frame(dt); }
#include "engine/io/Json.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class StepStatus { Running, Done, Failed };

struct ScriptContext {
    double elapsed = 0.0; // simulated seconds since the script began
    float dt = 0.0f;      // length of the frame about to run
    std::string failure;  // set by a step that fails
};

class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    // Called before each frame while this step is current; Begin runs on its first.
    virtual void Begin(ScriptContext&) {}
    virtual StepStatus Tick(ScriptContext& context) = 0;
    // Called once after the step ends, also when the run stops early.
    virtual void End(ScriptContext&) {}
    std::string description; // the step as written, for messages
};

// Builds a step from its JSON object, or returns null and fills error.
using StepFactory = std::function<std::unique_ptr<ScriptStep>(const Json& step, std::string& error)>;
// A kind of step: its factory and the keys a step of this kind may carry besides its own.
struct StepKind {
    StepFactory factory;
    std::vector<std::string> options;
};
// A condition of an "until" step: "scene:Start" has the kind "scene" and argument "Start".
using UntilFactory = std::function<std::function<bool()>(const std::string& argument, std::string& error)>;

namespace ScriptSteps {
// A step whose object holds a key that is neither its kind nor one of `options`
// is refused at load, so a typo or a second step in one object is never ignored.
void Register(const std::string& key, StepFactory factory, std::vector<std::string> options = {});
void RegisterUntil(const std::string& kind, UntilFactory factory);
const std::map<std::string, StepKind>& Kinds();
const std::map<std::string, UntilFactory>& UntilFactories();
// Registers every step kind the game knows; safe to call more than once.
void RegisterAll();
// Builds the step `kind` from `step`, as the loader would; null and error on failure.
std::unique_ptr<ScriptStep> Make(const std::string& kind, const Json& step, std::string& error);
// Reads a number field, failing on a missing or non-numeric value.
bool ReadNumber(const Json& step, const std::string& key, double& out, std::string& error,
                bool required = true);
// Reads a duration in seconds from 0 to kLongestSeconds; a missing key keeps out.
bool ReadSeconds(const Json& step, const std::string& key, double& out, std::string& error,
                 bool required = false);
// No script runs longer than a simulated day: a larger wait or hold is a typo, not a plan.
constexpr double kLongestSeconds = 86400.0;
// The start of a step or value as JSON text, for messages: never more than a line.
std::string Quote(const Json& value);
} // namespace ScriptSteps

class ScriptRunner {
public:
    bool Load(const Json& script, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    void BeforeFrame(float dt);
    bool finished() const { return _index >= _steps.size() || failed(); }
    bool failed() const { return !_context.failure.empty(); }
    const std::string& failure() const { return _context.failure; }
    double elapsed() const { return _context.elapsed; }
    size_t stepCount() const { return _steps.size(); }

private:
    std::vector<std::unique_ptr<ScriptStep>> _steps;
    size_t _index = 0;
    bool _begun = false;
    ScriptContext _context;
};
