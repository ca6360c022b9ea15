// The "lead" step: leads the cat along a route of waypoints as a player would,
// keeping the dot a little ahead of the cat on the way, so the cat follows the
// route round corners and obstacles instead of cutting straight to the end.
//
//   {"lead": [[x, y, z], ...], "ahead": 0.8, "speed": 2, "within": 0.4, "timeout": 30, "camera": "auto"}
//   {"lead": "feeder", "turn": 20}
//   {"lead": {"at": "feeder", "offset": [0, 0, 0.3]}, "turn": 20}
//
// A named object (with an offset in its own axes) is a route of one waypoint, to
// where the object stands when the step begins. With "turn" the dot never lies
// more than that many degrees from where the cat looks (nor past a wall before
// it, nor where no camera can put it): a cat led toward something behind it is
// drawn round in an arc it can follow, where the straight way would take the dot
// out of its sight. Such a cat leaves the straight route, so the dot then heads
// from wherever the cat is toward the next waypoint instead of along the route.
//
// The route runs from where the scene's cat stands when the step begins through
// the waypoints in order. The dot is kept on the route `ahead` metres from the cat,
// beyond the point of the route nearest it, travelling at most `speed` metres a
// second. The cat's progress only moves forward and is looked for a little ahead of
// where it was, so a route that passes the same place twice (laps) is followed lap
// by lap. The step is done once the cat has come along the route to within `within`
// of the last waypoint, and fails after `timeout` seconds.
//
// As a player would, the step keeps the dot where a camera can put it: where none
// reaches the point ahead of the cat, it takes the farthest point on the way there
// (no nearer than half way) that the active camera reaches, else one another camera
// reaches (with "camera": "auto"). A cat turned round beside a wall is turned away
// from it rather than into it. A cat that has not watched the dot for a second
// (something else caught its eye, it lost the dot) is lured again: the dot is shaken
// before its face, `ahead` before its eyes, until it looks, and the lead goes on
// from where the cat is.
#include "app/ScriptCatView.h"
#include "app/ScriptDotSteering.h"
#include "app/ScriptLureShake.h"
#include "app/ScriptStepGroups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/Cat/CatController.h"
#include "game/PlayerManage/CameraManage.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr double kDefaultAhead = 0.8;
constexpr double kDefaultSpeed = 2.0;
constexpr double kDefaultWithin = 0.4;
constexpr double kDefaultTimeout = 30.0;
// A turn of a half circle or more is no limit; none is smaller than a degree.
constexpr double kWidestTurn = 180.0;
// Beyond its lead, how much further along the route the cat's progress is looked for.
constexpr float kProgressWindow = 1.0f;
// How finely the route is walked to place the dot.
constexpr float kSearchStep = 0.01f;
// How long the cat may look away from the dot before it is lured again (seconds).
constexpr double kPatience = 1.0;
// A point on the way to an unreachable goal is taken no nearer the cat than this part of the way,
// tried in steps of this part.
constexpr float kShortestPart = 0.5f;
constexpr float kPartStep = 0.1f;

// A path of points measured along the floor: lengths are horizontal, heights are
// interpolated between the points.
class Route {
public:
    void Reset(std::vector<Vector3> points) {
        _points = std::move(points);
        _starts.assign(_points.size(), 0.0f);
        for (size_t i = 1; i < _points.size(); ++i)
            _starts[i] = _starts[i - 1] + Flat(_points[i] - _points[i - 1]);
    }
    float length() const { return _starts.empty() ? 0.0f : _starts.back(); }

    Vector3 At(float along) const {
        along = std::clamp(along, 0.0f, length());
        for (size_t i = 1; i < _points.size(); ++i) {
            const float span = _starts[i] - _starts[i - 1];
            if (along <= _starts[i] || i + 1 == _points.size())
                return span > 0.0f
                           ? Vector3::Lerp(_points[i - 1], _points[i], (along - _starts[i - 1]) / span)
                           : _points[i];
        }
        return _points.front();
    }

    // The distance along the route of its first point from `from` on that lies at least
    // `reach` from `p`; the route's end when none does.
    float Beyond(const Vector3& p, float from, float reach) const {
        for (float along = from; along < length(); along += kSearchStep)
            if (Flat(At(along) - p) >= reach) return along;
        return length();
    }

    // The distance along the route, between `from` and `to`, of the route's point nearest `p`.
    float Nearest(const Vector3& p, float from, float to) const {
        float best = from, bestDistance = Flat(At(from) - p);
        for (size_t i = 1; i < _points.size(); ++i) {
            const float lo = std::max(from, _starts[i - 1]), hi = std::min(to, _starts[i]);
            if (lo > hi) continue;
            const Vector3 a = _points[i - 1], b = _points[i];
            const float span = _starts[i] - _starts[i - 1];
            float along = lo;
            if (span > 0.0f) {
                const Vector3 ab{b.x - a.x, 0.0f, b.z - a.z};
                const float t = Vector3::Dot({p.x - a.x, 0.0f, p.z - a.z}, ab) / (span * span);
                along = std::clamp(_starts[i - 1] + t * span, lo, hi);
            }
            const float distance = Flat(At(along) - p);
            if (distance < bestDistance) {
                best = along;
                bestDistance = distance;
            }
        }
        return best;
    }

private:
    static float Flat(const Vector3& v) { return Vector2{v.x, v.z}.magnitude(); }
    std::vector<Vector3> _points;
    std::vector<float> _starts; // each point's distance along the route
};

class LeadStep : public DotSteeringStep {
public:
    LeadStep(std::vector<DotTarget> waypoints, double ahead, double within, double turn, Options options)
        : DotSteeringStep(options), _targets(std::move(waypoints)), _ahead(static_cast<float>(ahead)),
          _within(static_cast<float>(within)), _turn(static_cast<float>(turn)), _shake(_ahead) {}

    void Begin(ScriptContext& c) override {
        DotSteeringStep::Begin(c);
        _routeBegun = false;
        _now = _watched = c.elapsed;
        _luring = false;
    }
    StepStatus Tick(ScriptContext& c) override {
        _now = c.elapsed;
        return DotSteeringStep::Tick(c);
    }

protected:
    bool Goal(Vector3& goal, std::string& error) override {
        Cat::CatController* cat = FindObjectOfType<Cat::CatController>();
        if (!cat) {
            error = "there is no cat to lead";
            return false;
        }
        _cat = cat->transform()->position();
        if (!_routeBegun) {
            _waypoints.clear();
            for (const DotTarget& target : _targets) {
                Vector3 p;
                if (!target.Resolve(p, error)) return false;
                _waypoints.push_back(p);
            }
            std::vector<Vector3> points{_cat};
            points.insert(points.end(), _waypoints.begin(), _waypoints.end());
            _route.Reset(std::move(points));
            _progress = 0.0f;
            _next = 0;
            _routeBegun = true;
        }
        // A lead along a route needs only where the cat is; its eyes, where it has them.
        const bool sees = _view.Find(error);
        if (turns()) {
            if (!sees) return false;
            TowardNextWaypoint(goal);
        } else {
            _progress =
                std::max(_progress, _route.Nearest(_cat, _progress, _progress + _ahead + kProgressWindow));
            // As far from the cat as the lead, so it keeps coming also where it cuts a corner.
            goal = _route.At(_route.Beyond(_cat, _progress, _ahead));
            if (!StickAims(goal)) Reachable({goal}, goal);
        }
        if (sees) LureAgainIfLooksAway(goal);
        error.clear();
        return true;
    }

    bool Finished(const Vector3&, const Vector3&, bool) override {
        if (turns())
            return _next + 1 == _waypoints.size() && HorizontalDistance(_cat, _waypoints.back()) <= _within;
        return _progress + _within >= _route.length() &&
               HorizontalDistance(_cat, _waypoints.back()) <= _within;
    }

    std::string TooLate(const Vector3&, const Vector3&) const override {
        return Str("the cat did not come within ", _within, " of ", _waypoints.back(), " in ",
                   options().timeout, " s (it is at ", _cat, ", ", _progress, " of ", _route.length(),
                   " m along the route)");
    }

private:
    bool turns() const { return _turn < kWidestTurn; }

    // A cat drawn round in an arc leaves the straight route: the dot heads from
    // wherever the cat is to the next waypoint (the one after it once the cat has
    // come within the lead of it), then keeps in the cat's sight.
    void TowardNextWaypoint(Vector3& goal) {
        while (_next + 1 < _waypoints.size() && HorizontalDistance(_cat, _waypoints[_next]) <= _ahead)
            ++_next;
        const Vector3 target = _waypoints[_next];
        const float distance = HorizontalDistance(_cat, target);
        goal = distance <= _ahead ? target : Vector3::Lerp(_cat, target, _ahead / distance);
        KeepInSight(goal);
    }

    // Turns `goal` about the cat toward where it looks, to no more than `_turn` off its
    // gaze: the shorter way round, or the other where the active camera cannot put the
    // dot there (the cat's own body in the way), or where another camera can.
    void KeepInSight(Vector3& goal) {
        const Vector3 from = _cat;
        Vector3 toGoal = goal - from;
        toGoal.y = 0.0f;
        const float reach = toGoal.magnitude();
        const Vector3 gaze = _view.Gaze();
        const float angle = Vector3::SignedAngle(gaze, toGoal, Vector3::up());
        if (reach < 1e-4f || std::fabs(angle) <= _turn) {
            Reachable({goal}, goal);
            return;
        }
        std::vector<Vector3> spots;
        float clear[2];
        for (float side : {angle > 0.0f ? 1.0f : -1.0f, angle > 0.0f ? -1.0f : 1.0f}) {
            const Vector3 way = Quaternion::AngleAxis(side * _turn, Vector3::up()) * gaze;
            clear[spots.size()] = ScriptCatView::ClearReach(_view.Eye(), way, reach);
            spots.push_back(from + way * clear[spots.size()]);
        }
        // A wall close before the cat on the shorter side would turn it into the wall: the open side first.
        if (clear[0] < kShortestPart * reach && clear[1] > clear[0]) std::swap(spots[0], spots[1]);
        // Nowhere in its sight can the dot be put: the straight way it is.
        spots.push_back(goal);
        Reachable(spots, goal);
    }

    // The first of `spots` where the active camera puts the dot, else (switching
    // cameras) the first where another one does; failing that, the farthest point on
    // the way from the cat to one of them where a camera does. False, with `goal`
    // unchanged, where no camera reaches any of them.
    bool Reachable(const std::vector<Vector3>& spots, Vector3& goal) const {
        for (bool anyCamera : {false, true}) {
            if (anyCamera && !options().autoCamera) break;
            for (const Vector3& spot : spots)
                if (ScriptSteps::CameraPutsDotAt(spot, anyCamera)) {
                    goal = spot;
                    return true;
                }
            for (const Vector3& spot : spots)
                for (float part = 1.0f - kPartStep; part >= kShortestPart - 1e-4f; part -= kPartStep) {
                    const Vector3 p = Vector3::Lerp(_cat, spot, part);
                    if (ScriptSteps::CameraPutsDotAt(p, anyCamera)) {
                        goal = p;
                        return true;
                    }
                }
        }
        return false;
    }

    // Whether the active camera's stick can aim at `point`.
    static bool StickAims(const Vector3& point) {
        const player::CameraManage* laser = player::CameraManage::Instance.get();
        return !laser || !laser->cam || ScriptSteps::StickReaches(*laser->cam->transform(), point);
    }

    // A cat that has not watched the dot for `kPatience` is lured again until it looks.
    void LureAgainIfLooksAway(Vector3& goal) {
        const player::CameraManage* laser = player::CameraManage::Instance.get();
        if (_view.Watches(laser ? laser->redDot.get() : nullptr)) {
            _watched = _now;
            _luring = false;
            return;
        }
        if (_now - _watched < kPatience) return;
        if (!_luring) _shake.Start(_now);
        _luring = true;
        // Where no camera reaches before its face, the dot keeps to the lead.
        Vector3 spot;
        if (_shake.Spot(_view, _now, spot)) goal = spot;
    }

    std::vector<DotTarget> _targets;
    std::vector<Vector3> _waypoints; // where the targets stood when the step began
    float _ahead;
    float _within;
    float _turn;
    Route _route;
    bool _routeBegun = false;
    float _progress = 0.0f; // how far along the route the cat has come
    size_t _next = 0;       // with a turn: the waypoint the dot heads for
    Vector3 _cat;
    CatView _view;
    LureShake _shake;
    double _now = 0.0;
    double _watched = 0.0; // when the cat last watched the dot
    bool _luring = false;
};

std::unique_ptr<ScriptStep> MakeLeadStep(const Json& step, std::string& error) {
    const Json& route = step["lead"];
    std::vector<DotTarget> waypoints;
    if (route.is_string() || route.is_object()) {
        DotTarget object;
        if (!ScriptSteps::ReadTarget(route, "lead", true, object, error)) return nullptr;
        waypoints.push_back(object);
    } else if (route.is_array()) {
        for (const Json& point : route) {
            DotTarget p;
            if (!ScriptSteps::ReadVector(point, p.point)) break;
            waypoints.push_back(p);
        }
    }
    if (waypoints.empty() || (route.is_array() && waypoints.size() != route.size())) {
        error = "\"lead\" must be a list of one or more waypoints [x, y, z], an object's name or "
                "{\"at\": NAME, \"offset\": [x, y, z]}";
        return nullptr;
    }
    double ahead = kDefaultAhead, within = kDefaultWithin, turn = kWidestTurn;
    DotSteeringStep::Options options{.speed = kDefaultSpeed, .timeout = kDefaultTimeout};
    // The goal moves with the cat and lies on open floor: no aim correction chasing it.
    options.correct = false;
    options.landing = true;
    if (!ScriptSteps::ReadNumber(step, "ahead", ahead, error, false) ||
        !ScriptSteps::ReadNumber(step, "within", within, error, false) ||
        !ScriptSteps::ReadNumber(step, "turn", turn, error, false) ||
        !ScriptSteps::ReadSteering(step, "lead", options, error))
        return nullptr;
    if (ahead <= 0.0 || within <= 0.0) {
        error = "\"ahead\" and \"within\" must be positive";
        return nullptr;
    }
    if (!(turn >= 1.0 && turn <= kWidestTurn)) {
        error = Str("\"turn\" must be from 1 to ", kWidestTurn, " degrees");
        return nullptr;
    }
    return std::make_unique<LeadStep>(std::move(waypoints), ahead, within, turn, options);
}
} // namespace

void RegisterLeadStep() {
    ScriptSteps::Register("lead", MakeLeadStep, {"ahead", "speed", "within", "turn", "timeout", "camera"});
}
