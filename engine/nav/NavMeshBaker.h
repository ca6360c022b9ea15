#pragma once
// The bake behind NavMeshBuilder::Build, on a height field of fine cells:
//  1. every walkable quad leaves a span (a surface height) in each column whose
//     cell centre it covers; spans of one column within a step merge upward;
//  2. a span without headroom (a surface or obstacle above it lower than the
//     agent's height, higher than a step) is not walkable;
//  3. spans link to the neighbouring column's span within a step;
//  4. the walkable area shrinks by the agent's radius, measured from every
//     blocked or unlinked cell, so the mesh holds the agent's centre;
//  5. spans merge into rectangles, whose shared edges become the portals, and
//     rectangles linked together form islands.
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildSources.h"
#include "engine/nav/NavMeshData.h"
#include <memory>
#include <vector>

class NavMeshBaker {
public:
    NavMeshBaker(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings);
    std::shared_ptr<NavMeshData> Run();

private:
    struct Span {
        float y = 0;
        int column = 0;
        bool walkable = true;
        int link[4] = {-1, -1, -1, -1}; // 0 +x, 1 -x, 2 +z, 3 -z
        int poly = -1;
        float dist = 0;
        float seedX = 0, seedZ = 0;
    };

    bool SetUpGrid();
    void Rasterize();
    void BlockByHeadroom();
    void BlockByObstacles();
    void LinkSpans();
    void Erode();
    void BuildPolygons(NavMeshData& data);
    void BuildLinks(NavMeshData& data) const;
    static void BuildIslands(NavMeshData& data);
    static void BuildBuckets(NavMeshData& data);

    float CenterX(int i) const { return _ox + (static_cast<float>(i) + 0.5f) * _c; }
    float CenterZ(int j) const { return _oz + (static_cast<float>(j) + 0.5f) * _c; }

    const NavMeshBuildSources& _sources;
    NavMeshBuildSettings _settings;
    float _c = 0.025f, _ox = 0, _oz = 0;
    int _nx = 0, _nz = 0;
    std::vector<Span> _spans;
    std::vector<int> _columnStart; // spans of column k: [_columnStart[k], _columnStart[k + 1])
    std::vector<std::vector<int>> _polySpans;
};
