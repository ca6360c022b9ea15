#include "app/ScriptLureShake.h"
#include "app/ScriptCatView.h"
#include "app/ScriptDotSteering.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include <array>
#include <cmath>

namespace {
// The shake, 0.15 m to each side, is quick enough to count as moving at any frame
// rate, which is what takes a cat's attention from something that stands still.
constexpr float kShake = 0.15f;
constexpr double kShakePeriod = 0.6;
// The turns from the gaze (degrees) tried in order, all inside the cat's 60 degree view.
constexpr std::array<float, 5> kTurns = {0.0f, 12.0f, -12.0f, 24.0f, -24.0f};

// Whether the dot can be held on the whole shake about `centre`, landing there and
// not on something before it.
bool Reachable(const Vector3& centre, const Vector3& side, bool anyCamera) {
    return ScriptSteps::CameraPutsDotAt(centre + side, anyCamera) &&
           ScriptSteps::CameraPutsDotAt(centre - side, anyCamera);
}
} // namespace

bool LureShake::Spot(const CatView& cat, double now, Vector3& goal) const {
    const Vector3 eye = cat.Eye(), gaze = cat.Gaze();
    const float sway = static_cast<float>(std::sin((now - _begun) * 2.0 * Mathf::PI / kShakePeriod));
    bool first = true;
    for (bool anyCamera : {false, true})
        for (float turn : kTurns) {
            const Vector3 way = Quaternion::AngleAxis(turn, Vector3::up()) * gaze;
            Vector3 centre = eye + way * ScriptCatView::ClearReach(eye, way, cat.LookReach(_ahead));
            centre.y = cat.root->position().y;
            const Vector3 side = Vector3(way.z, 0.0f, -way.x) * kShake;
            // Straight ahead stands for the whole search when nothing reaches.
            if (first) goal = centre + side * sway;
            first = false;
            if (Reachable(centre, side, anyCamera)) {
                goal = centre + side * sway;
                return true;
            }
        }
    return false;
}
