#pragma once
// The cat's procedural rig: bones made of empty objects with MeshPrimitives
// parts under them, sized for a house cat of about 0.45 m from chest to rump.
// The root stands on the ground (y = 0 is where the paws touch), faces +z,
// and everything the body driver and the animation controller need is named
// here so both find the same objects.
//
//   CatRigParts rig = BuildCatRig(cat);   // bones, foot targets, probe anchors
//   rig.head->position();
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include <array>

class GameObject;

namespace CatRig {
// Bone paths under the cat's root.
inline constexpr const char* kBody = "body";
inline constexpr const char* kTorso = "body/torso";
inline constexpr const char* kNeck = "body/neck";
inline constexpr const char* kHead = "body/neck/head";
inline constexpr const char* kEarLeft = "body/neck/head/earL";
inline constexpr const char* kEarRight = "body/neck/head/earR";
inline constexpr const char* kEyeLeft = "body/neck/head/eyeL";
inline constexpr const char* kEyeRight = "body/neck/head/eyeR";
inline constexpr const char* kEyes = "body/neck/head/eyes";
inline constexpr int kTailSegments = 6;
inline constexpr int kLegCount = 4;
// Legs in the order of the body driver's foot rays: front left, front right,
// hind left, hind right.
inline constexpr std::array<const char*, kLegCount> kLegNames = {"FL", "FR", "HL", "HR"};

// Where the body bone sits above the root when standing.
inline constexpr float kBodyHeight = 0.20f;
// Leg roots in the body bone's frame.
inline constexpr std::array<Vector3, kLegCount> kHip = {
    Vector3(-0.045f, -0.02f, 0.13f), Vector3(0.045f, -0.02f, 0.13f), Vector3(-0.05f, -0.01f, -0.14f),
    Vector3(0.05f, -0.01f, -0.14f)};
inline constexpr std::array<float, kLegCount> kUpperLength = {0.08f, 0.08f, 0.09f, 0.09f};
inline constexpr std::array<float, kLegCount> kLowerLength = {0.08f, 0.08f, 0.095f, 0.095f};
// Height of a paw's joint above the ground when it stands.
inline constexpr float kPawHeight = 0.03f;
// Where each paw stands at rest, in the root's frame.
inline Vector3 RestPaw(int leg) {
    const Vector3 hip = kHip[static_cast<size_t>(leg)];
    return {hip.x, kPawHeight, hip.z + 0.01f};
}
// The foot targets the body driver lifts onto the ground sit this high: the
// driver puts them 0.04 above the hit point.
inline constexpr float kFootTargetHeight = 0.04f;
// Tail segment length.
inline constexpr float kTailSegment = 0.05f;
} // namespace CatRig

struct CatRigParts {
    Ref<Transform> body, torso, neck, head, eyes;
    std::array<Ref<Transform>, CatRig::kLegCount> upper, lower, paw;
    std::array<Ref<GameObject>, CatRig::kLegCount> footTarget; // ikRig of the body driver
    std::array<Ref<Transform>, CatRig::kLegCount> footGoal;    // what the leg constraints reach for
    std::array<Ref<Transform>, CatRig::kLegCount> hint;
    std::array<Ref<Transform>, 7> rayStart, rayEnd;
    Ref<GameObject> attentionPoint;
};

// Builds the bones, meshes, foot targets and the seven probe-ray anchor pairs
// under `root`. Colliders and components are the template's business.
CatRigParts BuildCatRig(GameObject* root);
