/*
 * Blends two cat poses field by field; a field added to CatPose must be mixed here too, or blends
 * give it its default.
 */
#include "content/cat/CatPose.h"

CatPose CatPose::Lerp(const CatPose& a, const CatPose& b, float t) {
    // Returning the ends outright also clamps t, so the unclamped mixing below cannot overshoot.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixV = [t](const Vector3& x, const Vector3& y) { return Vector3::LerpUnclamped(x, y, t); };
    CatPose p;
    p.bodyHeight = mix(a.bodyHeight, b.bodyHeight);
    p.bodyForward = mix(a.bodyForward, b.bodyForward);
    // Angles mix per component, not by the shortest turn: halfway from 350 to 10 is 180.
    p.bodyEuler = mixV(a.bodyEuler, b.bodyEuler);
    p.neckEuler = mixV(a.neckEuler, b.neckEuler);
    p.headEuler = mixV(a.headEuler, b.headEuler);
    for (size_t i = 0; i < p.earEuler.size(); ++i)
        p.earEuler[i] = mixV(a.earEuler[i], b.earEuler[i]);
    p.tailLift = mix(a.tailLift, b.tailLift);
    p.tailCurl = mix(a.tailCurl, b.tailCurl);
    p.tailSway = mix(a.tailSway, b.tailSway);
    for (size_t i = 0; i < p.paws.size(); ++i)
        p.paws[i] = mixV(a.paws[i], b.paws[i]);
    p.breath = mix(a.breath, b.breath);
    return p;
}
