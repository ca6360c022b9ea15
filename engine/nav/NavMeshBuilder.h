#pragma once
// Bakes navigation meshes: from plain sources, or from the static box colliders
// of the loaded scenes.
//
//   auto data = NavMeshBuilder::Build(sources, NavMeshBuildSettings{});
//   NavMeshBuildSources fromScene = NavMeshBuilder::CollectFromScene();
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSources.h"
#include "engine/nav/NavMeshData.h"
#include <cstdint>
#include <memory>

namespace NavMeshBuilder {
std::shared_ptr<NavMeshData> Build(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings);
// Every layer but "Cat", "Dot" and "UI".
uint32_t DefaultCollectLayers();
// The static solid colliders of the loaded scenes (enabled, not triggers, on
// active objects of the given layers, with no rigid body on them or above
// them): a box's upward face is walkable when flat enough and its volume is an
// obstacle; spheres and capsules are obstacles by their bounds.
NavMeshBuildSources CollectFromScene(const NavMeshBuildSettings& settings = {},
                                     uint32_t layerMask = DefaultCollectLayers());
} // namespace NavMeshBuilder
