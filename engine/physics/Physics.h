#pragma once
// The physics module: colliders, rigid bodies, the character mover, and the
// scene queries below, all served by the scene's PhysicsWorld.
//
//   RaycastHit hit;
//   uint32_t mask = ~LayerMask::GetMask({"Dot", "SP2Wall"});
//   if (Physics::Raycast(cam->position(), aim, hit, 100.0f, mask)) dot->SetPosition(hit.point);
//
//   for (Collider* c : Physics::OverlapSphere(point, 1.5f))
//       if (auto* cat = c->GetComponent<CatAttention>()) ...
//
// Queries see colliders that are enabled on active objects, in their current
// transforms (moved objects are picked up at once; see autoSyncTransforms).
// A ray never hits a shape that contains its origin, so rays cast from inside
// a character's own capsule see past it. Whether triggers are hit is the
// QueryTriggerInteraction argument; UseGlobal follows queriesHitTriggers.
// A zero or non-finite direction, or a negative distance, finds nothing.
#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include <cstdint>
#include <vector>

class Camera;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace Physics {
inline constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
// Every layer but "Ignore Raycast": what rays see unless told otherwise.
inline constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;

Vector3 gravity();
void SetGravity(const Vector3& value);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool value);
// With auto sync on (the default) every query first picks up transforms moved
// since the last one; off, queries see the poses of the last physics step or
// SyncTransforms call, which is cheaper when many casts follow one another.
bool autoSyncTransforms();
void SetAutoSyncTransforms(bool value);
void SyncTransforms();

// Nearest hit along the ray within maxDistance.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Whether anything is hit at all.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every hit along the ray, nearest first, one per collider.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                   uint32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// The ray of a camera through a screen point (pixels, origin lower left),
// starting on the near plane.
bool RaycastFromScreen(const Camera& camera, const Vector3& screenPoint, RaycastHit& hit,
                       float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Every collider touching or inside the ball, in registration order.
std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Solid contacts between the two layers are ignored (triggers still report).
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
} // namespace Physics
