// The "lure" step: catches the cat's eye as a player would, with the dot on the
// floor just before its face, shaken from side to side, until its attention is on
// the dot.
//
//   {"lure": 0.8, "speed": 2.5, "timeout": 20, "camera": "auto"}
//
// The dot goes 0.8 m before the cat's eyes, the way they look, or nearer where they
// look down at the floor nearer than that, or short of a wall or piece of furniture. Where no camera can
// reach that spot the step tries a little to either side, still inside the cat's view, first with the active
// camera, then with any (pressing the next-camera button to get there). The shake, 0.15 m to each side, is
// quick enough to count as moving at any frame rate, which is what takes a cat's attention from something
// that stands still.
#include "app/ScriptCatView.h"
#include "app/ScriptDotSteering.h"
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/PlayerManage/CameraManage.h"
#include <array>
#include <cmath>

namespace {
constexpr double kDefaultSpeed = 2.5; // the aim keeps up with the shake
constexpr double kDefaultTimeout = 20.0;
constexpr float kShake = 0.15f;
constexpr double kShakePeriod = 0.6;
// Farther than this the dot is no longer before the cat's face.
constexpr double kFarthest = 3.0;
// The turns from the gaze (degrees) tried in order, all inside the cat's 60 degree view.
constexpr std::array<float, 5> kTurns = {0.0f, 12.0f, -12.0f, 24.0f, -24.0f};

// Whether the dot can be held on the whole shake about `centre`, landing there and
// not on something before it.
bool Reachable(const Vector3& centre, const Vector3& side, bool anyCamera) {
    return ScriptSteps::CameraPutsDotAt(centre + side, anyCamera) &&
           ScriptSteps::CameraPutsDotAt(centre - side, anyCamera);
}

class LureStep : public DotSteeringStep {
public:
    LureStep(float ahead, Options options) : DotSteeringStep(options), _ahead(ahead) {}

    void Begin(ScriptContext& c) override {
        DotSteeringStep::Begin(c);
        _begun = c.elapsed;
        _now = c.elapsed;
    }
    StepStatus Tick(ScriptContext& c) override {
        _now = c.elapsed;
        return DotSteeringStep::Tick(c);
    }

protected:
    bool Goal(Vector3& goal, std::string& error) override {
        if (!_cat.Find(error)) return false;
        const Vector3 eye = _cat.Eye(), gaze = _cat.Gaze();
        const float sway = static_cast<float>(std::sin((_now - _begun) * 2.0 * Mathf::PI / kShakePeriod));
        bool first = true;
        for (bool anyCamera : {false, true})
            for (float turn : kTurns) {
                const Vector3 way = Quaternion::AngleAxis(turn, Vector3::up()) * gaze;
                Vector3 centre = eye + way * ScriptCatView::ClearReach(eye, way, _cat.LookReach(_ahead));
                centre.y = _cat.root->position().y;
                const Vector3 side = Vector3(way.z, 0.0f, -way.x) * kShake;
                // Straight ahead stands for the whole search when nothing reaches: the step then says so.
                if (first) goal = centre + side * sway;
                first = false;
                if (Reachable(centre, side, anyCamera)) {
                    goal = centre + side * sway;
                    return true;
                }
            }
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
    float _ahead;
    CatView _cat;
    double _begun = 0.0;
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
    if (!ScriptSteps::ReadSteering(step, "lure", options, error)) return nullptr;
    return std::make_unique<LureStep>(static_cast<float>(ahead), options);
}
} // namespace

void RegisterLureStep() {
    ScriptSteps::Register("lure", MakeLureStep, {"speed", "timeout", "camera"});
}
