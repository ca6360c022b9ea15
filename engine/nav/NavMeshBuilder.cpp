/*
 * Runs each bake in a temporary baker, which refers to the caller's sources meanwhile.
 */
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshBaker.h"

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSources& sources,
                                                   const NavMeshBuildSettings& settings) {
    return NavMeshBaker(sources, settings).Run();
}
