/*
 * Answers where the cat looks and how far ahead of it the dot may go. Find must succeed first,
 * since Eye, Gaze and LookReach follow its pointers unchecked; Watches copes without eyes.
 * ClearReach needs no CatView and works on the eye and direction it is handed.
 */
#include "app/ScriptCatView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "game/Cat/CatAttention.h"
#include <algorithm>

namespace {
// The dot keeps this far from a wall before the cat...
constexpr float kWallGap = 0.15f;
// ...and comes no nearer the eyes than the floor band before the paws, which the cat always sees.
constexpr float kNearest = 0.35f;

Vector3 Level(Vector3 v) {
    v.y = 0.0f;
    return v;
}
} // namespace

bool CatView::Find(std::string& error) {
    GameObject* cat = GameObject::Find("cat");
    root = cat ? cat->transform() : nullptr;
    eyes = cat ? cat->GetComponentInChildren<Cat::CatAttention>() : nullptr;
    if (!root || !eyes) error = "there is no active \"cat\" with eyes";
    return root && eyes;
}

Vector3 CatView::Eye() const {
    return eyes->transform()->position();
}

Vector3 CatView::Gaze() const {
    Vector3 gaze = Level(eyes->transform()->forward());
    // The limit is on the squared length, so a level part shorter than 0.0001 counts as none.
    if (gaze.sqrMagnitude() < 1e-8f) gaze = Level(root->forward());
    return gaze.normalized();
}

float CatView::LookReach(float ahead) const {
    const Vector3 forward = eyes->transform()->forward();
    const float nearest = std::min(kNearest, ahead);
    const float height = Eye().y - root->position().y;
    if (forward.y >= -1e-4f || height <= 0.0f) return ahead;
    // By similar triangles: from 0.3 up, a forward of (0, -0.6, 0.8) meets the floor at 0.3 / 0.6
    // * 0.8 = 0.4.
    const float onFloor = height / -forward.y * Level(forward).magnitude();
    return std::clamp(onFloor, nearest, ahead);
}

bool CatView::Watches(const GameObject* thing) const {
    const Transform* focus = eyes ? eyes->CurrentMostInterestedObject.get() : nullptr;
    return thing && focus && focus->gameObject() == thing;
}

float ScriptCatView::ClearReach(const Vector3& eye, const Vector3& way, float ahead) {
    RaycastHit hit;
    const uint32_t solid = ~LayerMask::GetMask({"Cat", "Dot", "Ignore Raycast"});
    if (!Physics::Raycast(eye, way, hit, ahead, solid, QueryTriggerInteraction::Ignore)) return ahead;
    // With 0.8 ahead, a wall at 0.6 gives 0.45 and one at 0.3 gives 0.35. The min keeps the lower
    // bound from passing `ahead`, as std::clamp requires.
    return std::clamp(hit.distance - kWallGap, std::min(kNearest, ahead), ahead);
}
