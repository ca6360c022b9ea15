// The "lure" step: catches the cat's eye as a player would, with the dot on the
// floor just before its face, shaken from side to side, until its attention is on
// the dot (app/ScriptLureShake.h says where the dot goes).
//
//   {"lure": 0.8, "speed": 2.5, "timeout": 20, "camera": "auto"}
//
// The dot goes 0.8 m before the cat's eyes, the way they look, or nearer where they
// look down at the floor nearer than that, or short of a wall or piece of furniture. Where no camera can
// reach that spot the step tries a little to either side, still inside the cat's view, first with the active
// camera, then with any (pressing a camera button to get there).
#include "app/ScriptCatView.h"
#include "app/ScriptDotSteering.h"
#include "app/ScriptLureShake.h"
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/PlayerManage/CameraManage.h"

namespace {
constexpr double kDefaultSpeed = 2.5; // the aim keeps up with the shake
constexpr double kDefaultTimeout = 20.0;
// Farther than this the dot is no longer before the cat's face.
constexpr double kFarthest = 3.0;

class LureStep : public DotSteeringStep {
public:
    LureStep(float ahead, Options options) : DotSteeringStep(options), _shake(ahead) {}

    void Begin(ScriptContext& c) override {
        DotSteeringStep::Begin(c);
        _shake.Start(c.elapsed);
        _now = c.elapsed;
    }
    StepStatus Tick(ScriptContext& c) override {
        _now = c.elapsed;
        return DotSteeringStep::Tick(c);
    }

protected:
    bool Goal(Vector3& goal, std::string& error) override {
        if (!_cat.Find(error)) return false;
        // Where nothing reaches, straight ahead: the steering then says no camera can aim there.
        _shake.Spot(_cat, _now, goal);
        return true;
    }
    bool Finished(const Vector3&, const Vector3&, bool) override {
        const player::CameraManage* laser = player::CameraManage::Instance.get();
        return laser && _cat.Watches(laser->redDot.get());
    }
    std::string TooLate(const Vector3&, const Vector3&) const override {
        return Str("the cat did not look at the dot in ", options().timeout, " s");
    }

private:
    LureShake _shake;
    CatView _cat;
    double _now = 0.0;
};

std::unique_ptr<ScriptStep> MakeLureStep(const Json& step, std::string& error) {
    const Json& value = step["lure"];
    const double ahead = value.is_number() ? value.get<double>() : -1.0;
    if (!(ahead > 0.0 && ahead <= kFarthest)) {
        error = Str("\"lure\" needs the distance before the cat's eyes, more than 0 and at most ", kFarthest,
                    " metres");
        return nullptr;
    }
    DotSteeringStep::Options options{.speed = kDefaultSpeed, .timeout = kDefaultTimeout};
    // The goal shakes on open floor: no aim correction chasing it.
    options.correct = false;
    options.landing = true;
    if (!ScriptSteps::ReadSteering(step, "lure", options, error)) return nullptr;
    return std::make_unique<LureStep>(static_cast<float>(ahead), options);
}
} // namespace

void RegisterLureStep() {
    ScriptSteps::Register("lure", MakeLureStep, {"speed", "timeout", "camera"});
}
