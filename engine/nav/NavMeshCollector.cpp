#include "engine/nav/NavMeshBuilder.h"

NavMeshBuildSources NavMeshBuilder::CollectFromScene(const NavMeshBuildSettings& /*settings*/) {
    return {};
}
