#pragma once
// Triangles in an object's local space: positions with optional per-vertex
// normals, texture coordinates and colours, and one index list per sub-mesh
// (each sub-mesh is drawn with the renderer's material of the same index).
// Front faces wind clockwise seen from outside, as in the rest of this
// left-handed world, so RecalculateNormals points them outward.
//
//   auto cone = std::make_shared<Mesh>();
//   cone->MarkDynamic();                          // rebuilt every frame
//   cone->SetPositions({{0, 0, 0}, left, right});
//   cone->SetIndices({0, 1, 2});
//   cone->RecalculateNormals();
//   cone->RecalculateBounds();
//
// Every change gives the mesh a new version(), which is how the renderer knows
// to upload again. Versions are unique across all meshes, so a new mesh that
// happens to reuse a freed one's address is never mistaken for it.
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    const std::vector<Vector3>& positions() const { return _positions; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uvs() const { return _uvs; }
    const std::vector<Color>& colors() const { return _colors; }
    int vertexCount() const { return static_cast<int>(_positions.size()); }

    void SetPositions(std::vector<Vector3> positions);
    // Normals, uvs and colours are used only when they have one entry per
    // position; otherwise the renderer falls back to up, (0, 0) and white.
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Triangle list of a sub-mesh; an empty list for a sub-mesh that does not exist.
    const std::vector<uint32_t>& indices(int subMesh = 0) const;
    // Grows the sub-mesh count when needed. A count that is not a multiple of 3
    // drops the incomplete triangle.
    void SetIndices(std::vector<uint32_t> indices, int subMesh = 0);
    int indexCount() const;

    // False when an index points past the positions: such a mesh is not drawn,
    // because the GPU would read whatever memory follows.
    bool IndicesValid() const { return _maxIndex < 0 || _maxIndex < vertexCount(); }
    bool HasNormals() const { return !_positions.empty() && _normals.size() == _positions.size(); }
    bool HasUVs() const { return !_positions.empty() && _uvs.size() == _positions.size(); }
    bool HasColors() const { return !_positions.empty() && _colors.size() == _positions.size(); }

    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds);
    // Area-weighted average of the faces around each vertex, so a vertex shared
    // by a big and a tiny triangle leans toward the big one.
    void RecalculateNormals();
    void RecalculateBounds();

    // A hint that the mesh changes often: the renderer keeps a streaming buffer.
    void MarkDynamic() { _dynamic = true; }
    bool isDynamic() const { return _dynamic; }

    void Clear();
    uint64_t version() const { return _version; }

private:
    static uint64_t NextVersion();
    void Changed() { _version = NextVersion(); }
    void RefreshMaxIndex();

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
    Bounds _bounds;
    int64_t _maxIndex = -1;
    bool _dynamic = false;
    uint64_t _version = NextVersion();
};

using MeshPtr = std::shared_ptr<Mesh>;
