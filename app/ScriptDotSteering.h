#pragma once
// What the script steps that move the laser dot share: they hold the stick as a
// finger would to bring the dot to a goal point, pressing the HUD's next-camera
// button when the active camera cannot reach it ("camera": "auto") and no press at
// all where no camera position can. The "dot" step's goal is a fixed point or an
// object's; the "lead" step's goal runs ahead of the cat along a route. Each says
// where its goal is and when it is done. A floor goal (lead, lure) takes the camera
// whose dot lands on it by the fewest presses of the next- or previous-camera button.
//
// The aim offsets follow from the goal's direction in the camera's axes; a gesture
// can add at most the stick's reach to the offset the last one left, so a long way
// takes several gestures, each ended by letting go for a frame. The dot lands on the
// first surface along the aim, which may lie a little before or beyond the goal, so
// a step that corrects the aim shifts it by what the dot missed once the aim has
// arrived, as a player's eye would.
#include "app/ScriptRunner.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Joystick;
class Transform;
namespace player {
class CameraManage;
}

class DotSteeringStep : public ScriptStep {
public:
    struct Options {
        double speed = 0.0;      // metres a second the aim travels; 0 goes straight to the goal
        double timeout = 10.0;   // seconds before the step fails
        bool autoCamera = false; // switch cameras until one reaches the goal
        bool correct = true;     // shift the aim by what the dot missed once it has arrived
        // The goal is a spot on open floor: with "auto", a camera whose dot has landed on
        // something before it (a doll, the cat's back) for half a second is switched from
        // for one whose dot lands there.
        bool landing = false;
    };
    explicit DotSteeringStep(Options options) : _options(options) {}

    void Begin(ScriptContext& c) override;
    StepStatus Tick(ScriptContext& c) override;
    void End(ScriptContext& c) override;

protected:
    // Where the dot is to go this frame; false with `error` when there is no such place.
    virtual bool Goal(Vector3& goal, std::string& error) = 0;
    // Whether the step has done its work; `aimed` tells that the aim has reached the goal.
    virtual bool Finished(const Vector3& dot, const Vector3& goal, bool aimed) = 0;
    // The failure once the timeout has passed.
    virtual std::string TooLate(const Vector3& dot, const Vector3& goal) const = 0;

    static float HorizontalDistance(const Vector3& a, const Vector3& b) {
        return Vector2::Distance({a.x, a.z}, {b.x, b.z});
    }
    const Options& options() const { return _options; }

private:
    bool LandsShortTooLong(const player::CameraManage& laser, const Vector3& goal, double now);
    int PressesToACameraThatAims(const player::CameraManage& laser, const Vector3& goal,
                                 bool landingOnly) const;
    StepStatus SwitchCamera(ScriptContext& c, bool next);
    void RestartAim();
    void Hold(Joystick& stick, Vector2 deflection);
    void Release();
    static StepStatus Fail(ScriptContext& c, const std::string& why);

    Options _options;
    size_t _switches = 0; // camera buttons pressed since a camera last reached the goal
    std::unique_ptr<ScriptStep> _switch;
    double _start = 0.0;
    double _landsShortSince = 0.0; // since when the dot has landed short of a floor goal
    Vector3 _aim;
    Vector3 _correction;
    bool _started = false;
    bool _aimReached = false;
    bool _settled = false;
    bool _holding = false;
    bool _releaseNext = false;
    bool _releasing = false;
    Vector2 _finger;
};

// Where a step sends the dot: a fixed point, or a point in an object's own axes.
struct DotTarget {
    Vector3 point;
    std::string objectName;
    Vector3 offset;

    bool Resolve(Vector3& out, std::string& error) const;
};

namespace ScriptSteps {
// Reads [x, y, z]; false for anything else.
bool ReadVector(const Json& value, Vector3& out);
// Reads [x, y, z] or {"at": NAME, "offset": [x, y, z]} (with `byName`, NAME alone too).
bool ReadTarget(const Json& value, const std::string& kind, bool byName, DotTarget& out, std::string& error);
// Whether the stick can aim the dot at `point` from the camera pose `view`.
bool StickReaches(const Transform& view, const Vector3& point);
// Whether, aimed there from `view`, the dot lands on `point` itself (within a hand's
// breadth), not on something before it such as the cat's own back.
bool DotLandsAt(const Transform& view, const Vector3& point);
// The same from the laser's active camera, or (with `anyCamera`) from one of the
// level's camera positions whose picture is not jammed; true when the scene has no laser to ask.
bool CameraPutsDotAt(const Vector3& point, bool anyCamera);
// Reads the steering keys a step of `kind` may carry: "speed" (not negative), "timeout"
// (up to a day) and "camera" ("auto"); missing keys keep what `options` holds.
bool ReadSteering(const Json& step, const std::string& kind, DotSteeringStep::Options& options,
                  std::string& error);
} // namespace ScriptSteps
