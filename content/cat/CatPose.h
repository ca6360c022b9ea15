#pragma once
// One moment of the cat's body as the animation controller composes it: where
// the body bone stands, how the head, ears and tail are turned, and where each
// paw is (in the root's frame, so a standing paw is on the ground whatever the
// body does). Poses blend linearly; the controller lays them over each other.
#include "content/cat/CatRig.h"
#include "engine/math/Vector3.h"
#include <array>

struct CatPose {
    float bodyHeight = CatRig::kBodyHeight; // body bone above the root
    float bodyForward = 0.0f;               // body bone along z
    Vector3 bodyEuler;                      // pitch (+ nose down), yaw, roll, degrees
    Vector3 neckEuler;
    Vector3 headEuler;
    std::array<Vector3, 2> earEuler{}; // added to the ears' rest turn
    float tailLift = 30.0f;            // first segment, degrees upward
    float tailCurl = 6.0f;             // each further segment, degrees upward
    float tailSway = 0.0f;             // side to side, degrees at the tip
    std::array<Vector3, CatRig::kLegCount> paws{CatRig::RestPaw(0), CatRig::RestPaw(1), CatRig::RestPaw(2),
                                                CatRig::RestPaw(3)};
    float breath = 1.0f; // breathing depth multiplier

    static CatPose Lerp(const CatPose& a, const CatPose& b, float t);
};
