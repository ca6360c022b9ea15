// Script steps that need only the engine: waiting, conditions, the clipboard.
#include "app/ScriptStepGroups.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Clipboard.h"

namespace {
// Counts from the script time at Begin, so time spent in earlier steps is not part of the wait.
class WaitStep : public ScriptStep {
public:
    explicit WaitStep(double seconds) : _seconds(seconds) {}
    void Begin(ScriptContext& c) override { _start = c.elapsed; }
    StepStatus Tick(ScriptContext& c) override {
        // The 1e-9 absorbs rounding. A wait of 0.2 begun at 0.1 and ticked at 0.3 gives
        // 0.19999999999999998, which without it would cost one more tick. A wait of 0 is done on
        // its first tick.
        return c.elapsed - _start + 1e-9 >= _seconds ? StepStatus::Done : StepStatus::Running;
    }

private:
    double _seconds;
    double _start = 0.0;
};

class UntilStep : public ScriptStep {
public:
    UntilStep(std::string condition, std::function<bool()> test, double timeout)
        : _condition(std::move(condition)), _test(std::move(test)), _timeout(timeout) {}
    void Begin(ScriptContext& c) override { _start = c.elapsed; }
    StepStatus Tick(ScriptContext& c) override {
        // Tested before the time limit, so a condition that comes true on the tick where the time
        // runs out still counts as met.
        if (_test()) return StepStatus::Done;
        if (c.elapsed - _start >= _timeout) {
            c.failure = Str("timed out after ", _timeout, " s waiting for ", _condition);
            return StepStatus::Failed;
        }
        return StepStatus::Running;
    }

private:
    // The condition as the script wrote it, with a leading '!' if it had one; it serves the
    // timeout message only.
    std::string _condition;
    std::function<bool()> _test;
    double _timeout;
    double _start = 0.0;
};

// The clipboard changes when the step is ticked, not when the step is made.
class ClipboardStep : public ScriptStep {
public:
    explicit ClipboardStep(std::string text) : _text(std::move(text)) {}
    StepStatus Tick(ScriptContext&) override {
        Clipboard::SetText(_text);
        return StepStatus::Done;
    }

private:
    std::string _text;
};

constexpr double kDefaultUntilTimeout = 30.0;
} // namespace

// A factory turns the Json of one step into a step object, or returns null with `error` set. The
// list after a factory names the optional keys that the step reads.
void RegisterCoreSteps() {
    ScriptSteps::Register("wait", [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
        double seconds = 0;
        if (!ScriptSteps::ReadSeconds(step, "wait", seconds, error, true)) return nullptr;
        return std::make_unique<WaitStep>(seconds);
    });

    ScriptSteps::Register("until",
                          [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
                              if (!step["until"].is_string()) {
                                  error = "\"until\" must be a string such as \"scene:Start\"";
                                  return nullptr;
                              }
                              const std::string condition = step["until"].get<std::string>();
                              // "!active:Vectory": until the condition no longer holds.
                              const bool negated = !condition.empty() && condition.front() == '!';
                              // "!active:Vectory" gives the positive form "active:Vectory", then
                              // the kind "active" and the argument "Vectory".
                              const std::string positive = negated ? condition.substr(1) : condition;
                              size_t colon = positive.find(':');
                              // Only the first colon splits, so an argument may hold colons
                              // itself. Without a colon the whole text is the kind and the
                              // argument is empty, which the factory of that kind may refuse.
                              std::string kind = positive.substr(0, colon);
                              std::string argument =
                                  colon == std::string::npos ? "" : positive.substr(colon + 1);
                              // The table is read when a step is made, not when "until" is
                              // registered, so kinds that other groups add later are found too.
                              auto it = ScriptSteps::UntilFactories().find(kind);
                              if (it == ScriptSteps::UntilFactories().end()) {
                                  error = Str("unknown condition \"", kind, "\"");
                                  return nullptr;
                              }
                              double timeout = kDefaultUntilTimeout;
                              if (!ScriptSteps::ReadSeconds(step, "timeout", timeout, error)) return nullptr;
                              // A factory returns an empty function for an argument it refuses.
                              // That has to be caught before the negation below, because the
                              // wrapping lambda would never be empty.
                              std::function<bool()> test = it->second(argument, error);
                              if (!test) return nullptr;
                              // The old test is moved into the lambda before the lambda takes its
                              // place in `test`, so it does not call itself.
                              if (negated) test = [holds = std::move(test)] { return !holds(); };
                              return std::make_unique<UntilStep>(condition, std::move(test), timeout);
                          },
                          {"timeout"});

    ScriptSteps::RegisterUntil("scene",
                               [](const std::string& name, std::string& error) -> std::function<bool()> {
                                   if (name.empty()) {
                                       error = "\"scene:\" needs a scene name";
                                       return nullptr;
                                   }
                                   // A misspelt scene fails here, when the step is made, instead
                                   // of after a full timeout.
                                   if (!SceneManager::IsRegistered(name)) {
                                       error = Str("there is no scene \"", name, "\"");
                                       return nullptr;
                                   }
                                   // The name is captured by copy, since the test runs long after
                                   // the factory's reference parameter is gone.
                                   return [name] { return SceneManager::GetActiveScene().name == name; };
                               });

    // An object of that name or path is active in the scene ("active:food": the food is shown).
    ScriptSteps::RegisterUntil(
        "active", [](const std::string& name, std::string& error) -> std::function<bool()> {
            if (name.empty()) {
                error = "\"active:\" needs the name of an object, such as \"active:food\"";
                return nullptr;
            }
            // Whether the object exists is not checked beforehand, as it may appear later. A
            // misspelt name therefore shows only as a timeout, and with '!' the condition holds at
            // once.
            return [name] { return GameObject::Find(name) != nullptr; };
        });

    ScriptSteps::Register("clipboard",
                          [](const Json& step, std::string& error) -> std::unique_ptr<ScriptStep> {
                              if (!step["clipboard"].is_string()) {
                                  error = "\"clipboard\" must be a string";
                                  return nullptr;
                              }
                              return std::make_unique<ClipboardStep>(step["clipboard"].get<std::string>());
                          });
}
