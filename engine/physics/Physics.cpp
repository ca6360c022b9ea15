/*
 * Forwards each free function of the module to the PhysicsWorld of the current engine, so callers
 * need no world at hand. No state is kept here: settings are read from and written to the world
 * itself, and queries return its answer unchanged. The one thing done on the way is rebuilding
 * caller-given rays, so that their direction has unit length.
 */
#include "engine/physics/Physics.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace {
// Looked up anew on every call rather than cached, so a reference never outlives a change of the
// current engine.
PhysicsWorld& World() {
    return Engine::Current().Service<PhysicsWorld>();
}
} // namespace

namespace Physics {
Vector3 gravity() {
    return World().gravity;
}
// Only stores the value; no body is woken by this call.
void SetGravity(const Vector3& value) {
    World().gravity = value;
}
bool queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void SetQueriesHitTriggers(bool value) {
    World().queriesHitTriggers = value;
}
bool autoSyncTransforms() {
    return World().autoSyncTransforms;
}
void SetAutoSyncTransforms(bool value) {
    World().autoSyncTransforms = value;
}
void SyncTransforms() {
    World().SyncTransforms();
}

// With the direction brought to unit length, maxDistance is in world units: (0,0,5) with a limit
// of 10 reaches 10, not 50.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    // Rays built field by field may carry an unnormalised direction.
    return World().Raycast(Ray(ray.origin, ray.direction), hit, maxDistance, layerMask, triggers);
}
// Runs the same nearest-hit query and drops the hit, so it saves the caller a variable, not work.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction triggers) {
    return World().RaycastAll(Ray(ray.origin, ray.direction), maxDistance, layerMask, triggers);
}
// The camera's ray is passed on as it comes. It starts on the near plane, so maxDistance counts
// from there: with that plane at 0.3, a limit of 10 through the screen's centre reaches depth
// 10.3.
bool RaycastFromScreen(const Camera& camera, const Vector3& screenPoint, RaycastHit& hit, float maxDistance,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask, triggers);
}
// The pointers are plain, not Refs, so they can't tell when a collider is destroyed later; use
// them at once.
std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
    return World().OverlapSphere(position, radius, layerMask, triggers);
}
bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask,
                 QueryTriggerInteraction triggers) {
    return World().CheckSphere(position, radius, layerMask, triggers);
}
void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}
} // namespace Physics
