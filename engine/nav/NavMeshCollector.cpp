#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include <cmath>

namespace {
uint32_t LayerBit(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    return layer >= 0 ? (1u << layer) : 0u;
}
} // namespace

uint32_t NavMeshBuilder::DefaultCollectLayers() {
    // The agent does not steer around itself, the laser dot or the interface.
    return LayerMask::Everything & ~(LayerBit("Cat") | LayerBit("Dot") | LayerBit("UI"));
}

NavMeshBuildSources NavMeshBuilder::CollectFromScene(const NavMeshBuildSettings& settings,
                                                     uint32_t layerMask) {
    NavMeshBuildSources sources;
    for (GameObject* go : AllGameObjects(false)) {
        if ((layerMask & (1u << (go->layer & 31))) == 0) continue;
        for (Collider* collider : go->GetComponents<Collider>()) {
            if (!collider->isActiveAndEnabled() || collider->isTrigger) continue;
            // A walking character is an agent, not scenery to walk around.
            if (dynamic_cast<CharacterController*>(collider)) continue;
            // Bodies move; only what stays put belongs in a baked mesh.
            if (go->GetComponentInParent<Rigidbody>()) continue;
            Transform* t = go->transform();
            if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
                const Vector3 scale = t->lossyScale();
                const Vector3 size(std::fabs(box->size().x * scale.x), std::fabs(box->size().y * scale.y),
                                   std::fabs(box->size().z * scale.z));
                sources.AddSolidBox(t->TransformPoint(box->center()), t->rotation(), size, settings.maxSlope);
                continue;
            }
            // Round shapes block by the box around them; nothing stands on them.
            if (dynamic_cast<SphereCollider*>(collider) || dynamic_cast<CapsuleCollider*>(collider)) {
                const Bounds b = collider->bounds();
                sources.AddObstacle(b.center, Quaternion::identity(), b.size());
            }
        }
    }
    return sources;
}
