#pragma once
// Bakes navigation meshes: from plain sources, or from the static box colliders
// of the loaded scenes.
//
//   auto data = NavMeshBuilder::Build(sources, NavMeshBuildSettings{});
//   NavMeshBuildSources fromScene = NavMeshBuilder::CollectFromScene();
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSources.h"
#include "engine/nav/NavMeshData.h"
#include <memory>

namespace NavMeshBuilder {
std::shared_ptr<NavMeshData> Build(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings);
// Every enabled, non-trigger box collider on an active object without a dynamic
// rigid body: its upward face is walkable, its volume an obstacle.
NavMeshBuildSources CollectFromScene(const NavMeshBuildSettings& settings = {});
} // namespace NavMeshBuilder
