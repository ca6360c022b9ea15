#pragma once
// A baked navigation mesh and its queries. The surface is stored as convex cells
// (rectangles of a fine grid, merged), already shrunk by the agent's radius, so
// any point on it is a place the agent's centre may stand. Build one with
// NavMeshBuilder::Build; the NavMesh service holds the scene's.
//
//   NavMeshPath path;
//   if (data->CalculatePath(cat, dot, NavMesh::AllAreas, path)) walkTo(path.corners()[1]);
#include "engine/math/Bounds.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPath.h"
#include <cstdint>
#include <memory>
#include <vector>

struct NavMeshHit {
    Vector3 position;
    float distance = Mathf::Infinity;
    bool hit = false;
};

class NavMeshData {
public:
    // Corners of a path pulled taut around the obstacles. The start snaps onto the mesh
    // within settings.startSnapDistance, else the query fails. A destination off
    // the mesh or on a part not connected to the start gives a partial path to
    // the reachable point nearest it, which counts as success; one within the
    // agent's radius (and a cell and a half) of the mesh is reached. Fails (and clears
    // the path) when the start is off the mesh, the mask excludes every area, or
    // a position is not finite.
    bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask, NavMeshPath& path) const;
    // The point of the mesh nearest to source, when it lies within maxDistance.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;

    bool empty() const { return _polys.empty(); }
    int polygonCount() const { return static_cast<int>(_polys.size()); }
    // Parts not connected to each other (the floor, a table top, ...).
    int islandCount() const { return _islandCount; }
    const NavMeshBuildSettings& settings() const { return _settings; }
    Bounds bounds() const;
    // A hash of everything baked (settings, polygons, portals, heights, buckets),
    // bit for bit: two bakes with the same fingerprint answer every query alike.
    uint64_t Fingerprint() const;

    // Walkable area (all polygons are area 0, "Walkable"); masks test bit 0.
    static constexpr int WalkableArea = 0;

private:
    friend class NavMeshBaker;

    // A merged rectangle of grid cells on one connected surface.
    struct Poly {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;           // cell range, inclusive
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0; // world extent
        float y = 0;                                  // mean surface height
        int firstLink = 0, linkCount = 0;
        int firstCell = 0; // its cells' heights, row-major, in _cellHeights
        int island = 0;
    };
    // A shared stretch of edge between two polygons: the portal a path crosses.
    struct Link {
        int to = -1;
        int side = 0;       // side of the owner it lies on: 0 +x, 1 -x, 2 +z, 3 -z
        float a = 0, b = 0; // extent along the side (z for x sides, x for z sides), a < b
        float at = 0;       // the side's own coordinate (x for x sides, z for z sides)
    };
    struct Nearest {
        int poly = -1;
        Vector3 point;
        float distance = Mathf::Infinity;
    };

    Nearest FindNearest(const Vector3& p, int island) const; // island -1: any
    Vector3 ClosestPointOnPoly(int poly, const Vector3& p) const;
    // Polygons from start to end and the link crossed into each (links[0] unused).
    // Working lists of a path query, kept from one query to the next so that a
    // steady query allocates nothing; made on the first query (they run one at a time).
    struct PathScratch;
    bool FindCorridor(int startPoly, const Vector3& start, int endPoly, const Vector3& end,
                      PathScratch& scratch) const;
    void StringPull(PathScratch& scratch, const Vector3& start, const Vector3& end,
                    std::vector<Vector3>& corners) const;
    float HeightAt(int poly, float x, float z) const;
    bool Contains(int poly, float x, float z, float eps) const;
    bool OnSurface(int poly, const Vector3& p) const;
    // Parameter along a + t (dx, dz) where the segment leaves the polygon.
    float ExitParam(int poly, const Vector3& a, float dx, float dz) const;
    // Whether the straight segment from a (in poly) to b stays on linked polygons.
    bool StraightOnMesh(int poly, const Vector3& a, const Vector3& b) const;
    bool Visible(const Vector3& a, const Vector3& b) const;
    void Shortcut(std::vector<Vector3>& corners) const;

    NavMeshBuildSettings _settings;
    std::vector<Poly> _polys;
    std::vector<Link> _links;
    std::vector<float> _cellHeights;
    float _originX = 0, _originZ = 0, _cellSize = 0.025f;
    int _islandCount = 0;
    // Coarse buckets of polygon indices for nearest-point searches.
    float _bucketSize = 1.0f;
    int _bucketsX = 0, _bucketsZ = 0; // buckets start at the grid origin
    std::vector<int> _bucketStart, _bucketPolys;
    mutable std::shared_ptr<PathScratch> _scratch;
};
