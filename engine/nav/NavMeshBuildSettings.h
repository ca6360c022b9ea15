#pragma once
// The agent a navigation mesh is baked for, and the grid it is baked on. The
// defaults fit a house cat.
struct NavMeshBuildSettings {
    float agentRadius = 0.1f;       // the mesh keeps this far from walls and edges
    float agentHeight = 0.3f;       // headroom needed above a surface
    float stepHeight = 0.08f;       // a rise the agent walks up without jumping
    float maxSlope = 45.0f;         // degrees; steeper faces are not walkable
    float cellSize = 0.025f;        // grid resolution in metres; edges are exact to about this
    float startSnapDistance = 0.5f; // a query's start may lie this far off the mesh
};
