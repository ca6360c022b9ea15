#pragma once
// The scene's navigation mesh: a service that holds one baked NavMeshData and
// answers path queries on it. The mesh is baked from the scene's static box
// colliders before the first query after a scene load or RequestRebuild(), unless
// a scene builder handed in its own sources with Build().
//
//   NavMeshPath path;                                  // keep it; it is reusable
//   if (NavMesh::CalculatePath(cat->position(), dot->position(), NavMesh::AllAreas, path))
//       for (const Vector3& corner : path.corners()) ...
//   NavMeshHit hit;
//   if (NavMesh::SamplePosition(spot, hit, 0.5f, NavMesh::AllAreas)) spot = hit.position;
//   NavMesh::Instance().RequestRebuild();              // the builder's play scene changed
//
// Paths are straight-pulled corner lists that begin at the start (snapped onto
// the mesh) and end at the destination; see NavMeshData::CalculatePath for
// partial paths and failures.
#include "engine/core/EngineService.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSources.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"
#include <memory>

class NavMesh : public EngineService {
public:
    static constexpr int AllAreas = -1;

    // The current engine's instance.
    static NavMesh& Instance();
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);

    NavMeshBuildSettings settings; // used by the next bake

    // Bakes from these sources now; they stay until the next scene load or RequestRebuild.
    void Build(const NavMeshBuildSources& sources);
    // Bakes again from the scene's colliders before the next query.
    void RequestRebuild() { _stale = true; }
    // The mesh, baked first if a bake is due; never null.
    const NavMeshData& data();

    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

private:
    std::shared_ptr<NavMeshData> _data = std::make_shared<NavMeshData>();
    bool _stale = true;
    bool _explicitSources = false;
};
