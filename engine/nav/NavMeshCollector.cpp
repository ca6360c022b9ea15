#include "engine/core/Layers.h"
#include "engine/nav/NavMeshBuilder.h"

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

NavMeshBuildSources NavMeshBuilder::CollectFromScene(const NavMeshBuildSettings& /*settings*/,
                                                     uint32_t /*layerMask*/) {
    return {};
}
