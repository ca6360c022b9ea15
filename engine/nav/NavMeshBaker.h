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
#include <array>
#include <memory>
#include <vector>

class NavMeshBaker {
public:
    NavMeshBaker(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings);
    std::shared_ptr<NavMeshData> Run();

private:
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
    // CenterX(i) and CenterZ(j), worked out once, for i in -1.._nx and j in -1.._nz.
    float CachedCenterX(int i) const { return _centerX[static_cast<size_t>(i + 1)]; }
    float CachedCenterZ(int j) const { return _centerZ[static_cast<size_t>(j + 1)]; }

    const NavMeshBuildSources& _sources;
    NavMeshBuildSettings _settings;
    float _c = 0.025f, _ox = 0, _oz = 0;
    int _nx = 0, _nz = 0;
    std::vector<float> _centerX, _centerZ;
    // The spans, column by column and upward within a column, one array per
    // field: each pass reads only the fields it needs.
    std::vector<int> _columnStart; // spans of column k: [_columnStart[k], _columnStart[k + 1])
    std::vector<float> _y;
    float _lowest = 0, _highest = 0; // of the heights that are not NaN
    std::vector<unsigned char> _walkable;
    std::vector<std::array<int, 4>> _link; // 0 +x, 1 -x, 2 +z, 3 -z; -1: none
    std::vector<int> _poly;                // -1 until a polygon takes the span
    // The walkable spans missing a link, in span order, with the centre of the
    // first neighbouring cell they have no link to: where erosion starts.
    struct EdgeSpan {
        int span, i, j;
        float seedX, seedZ;
    };
    std::vector<EdgeSpan> _edgeSpans;
    // The spans of polygon p: [_polyCellStart[p], _polyCellStart[p + 1]) of _polyCells, row by row.
    std::vector<int> _polyCells, _polyCellStart;
};
