/*
 * Queries reach the mesh through data(), which bakes only when _stale is set, so several changes
 * before a query cost one bake. _explicitSources decides whether a scene load sets that flag.
 */
#include "engine/nav/NavMesh.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshBuilder.h"

NavMesh& NavMesh::Instance() {
    return Engine::Current().Service<NavMesh>();
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    return Instance().data().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    return Instance().data().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

void NavMesh::Build(const NavMeshBuildSources& sources) {
    _data = NavMeshBuilder::Build(sources, settings);
    _stale = false;
    // Keeps SceneLoaded from marking this mesh stale and having the scene's colliders replace it.
    _explicitSources = true;
}

const NavMeshData& NavMesh::data() {
    if (_stale) {
        _data = NavMeshBuilder::Build(NavMeshBuilder::CollectFromScene(settings), settings);
        _stale = false;
        _explicitSources = false;
    }
    // A later bake or unload replaces the mesh behind this reference, so fetch it again rather
    // than storing it.
    return *_data;
}

void NavMesh::SceneLoaded(Scene& /*scene*/) {
    // A scene builder that handed in its own sources keeps them.
    if (!_explicitSources) _stale = true;
}

void NavMesh::SceneUnloading(Scene& /*scene*/) {
    // An empty mesh rather than null, since data() dereferences the pointer.
    _data = std::make_shared<NavMeshData>();
    _explicitSources = false;
    _stale = true;
}
