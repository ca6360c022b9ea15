/*
 * Prepares repeatable scenes for timing: each setup registers the content, seeds the random
 * generator, loads a scene and advances it by fixed frames before handing back a function that
 * runs one more. Those functions hold the engine by reference, so it must outlive them. Two scope
 * guards silence the log and redirect storage for as long as they live.
 */
#include "bench/LogicFrameSetups.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Storage.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatController.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace LogicFrameSetups {
// Restoring puts back the sink found here, so nested guards must end in reverse order.
Quiet::Quiet() : _previous(Log::SetSink([](const LogLine&) {})) {}
Quiet::~Quiet() {
    Log::SetSink(std::move(_previous));
}

ScratchData::ScratchData() {
    // mkdtemp writes the chosen name over the X's, hence a local array rather than a literal;
    // `_dir` then keeps its own copy.
    char pattern[] = "/tmp/dotcat-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    _dir = made ? made : "/tmp/dotcat-bench";
    Storage::SetDataDir(_dir);
}
ScratchData::~ScratchData() {
    // The error_code overload reports a failed removal here instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

std::function<void()> SandboxCatWalking(Engine& engine, std::string& error) {
    RegisterContent();
    Random::InitState(1);
    engine.LoadSceneNow("Sandbox");
    GameObject* cat = GameObject::Find("cat");
    Cat::CatAnimation* body = cat ? cat->GetComponent<Cat::CatAnimation>() : nullptr;
    if (!body) {
        error = "the Sandbox has no cat";
        return {};
    }
    if (auto* brain = cat->GetComponent<Cat::CatController>()) brain->SetEnabled(false);
    const Vector3 centre = cat->transform()->position();
    // Shared so that copies of the returned function carry on from one angle, including the
    // progress made during warm-up.
    auto angle = std::make_shared<float>(0.0f);
    std::function<void()> frame = [&engine, body, centre, angle] {
        // A target circling 1.2 m out keeps the cat turning and walking.
        *angle += 0.4f * kFrame;
        body->SetStandState(centre + Vector3(1.2f * std::sin(*angle), 0, 1.2f * std::cos(*angle)), 2);
        engine.Frame(kFrame);
    };
    // Three simulated seconds, in which the target moves on by 0.4 * 3 = 1.2 radians.
    for (int i = 0; i < 180; ++i)
        frame();
    return frame;
}

namespace {
// A scene loaded and left to run for a while on its own.
std::function<void()> SceneLeftToRun(Engine& engine, const char* scene, int warmUpFrames) {
    RegisterContent();
    Random::InitState(0);
    engine.LoadSceneNow(scene);
    for (int i = 0; i < warmUpFrames; ++i)
        engine.Frame(kFrame);
    return [&engine] { engine.Frame(kFrame); };
}
} // namespace

std::function<void()> SandboxAsSimulated(Engine& engine, std::string&) {
    return SceneLeftToRun(engine, "Sandbox", 60);
}

std::function<void()> LevelPlay(Engine& engine, std::string& error) {
    RegisterContent();
    ScriptSteps::RegisterAll();
    Random::InitState(0);
    ScriptRunner enter;
    const Json steps = Json::parse(R"({"steps": [
        {"wait": 0.5}, {"press": "FirstStart"}, {"until": "scene:NeedCat", "timeout": 5},
        {"wait": 3.0}, {"press": "guideUI/backBtn"}, {"laser": true}, {"wait": 1.0}]})");
    if (!enter.Load(steps, error)) return {};
    engine.LoadSceneNow("Start");
    // Failure is looked at only after the loop, and the runner isn't part of the returned frame,
    // so script work stays out of the timing.
    while (!enter.finished()) {
        enter.BeforeFrame(kFrame);
        engine.Frame(kFrame);
    }
    if (enter.failed()) {
        error = enter.failure();
        return {};
    }
    return [&engine] { engine.Frame(kFrame); };
}

std::function<void()> LevelList(Engine& engine, std::string&) {
    return SceneLeftToRun(engine, "SelectGame", 120); // the entrance takes about a second
}

double Percentile(const std::vector<double>& sortedMicros, double p) {
    if (sortedMicros.empty()) return 0.0;
    // Rounds down to an existing sample without interpolating: for 3000 values and p = 0.99, 0.99
    // * 2999 = 2969.01 picks index 2969, and p = 1 picks the last.
    const size_t i = static_cast<size_t>(std::floor(p * static_cast<double>(sortedMicros.size() - 1)));
    return sortedMicros[i];
}
} // namespace LogicFrameSetups
