/*
 * Stores triangle geometry behind setters that stamp a new version once the data is in place.
 * Index changes also refresh a cached highest index, which IndicesValid compares with the current
 * vertex count, so positions and indices can be set in either order. Normals and bounds do not
 * follow by themselves: recalculate them after the geometry is set.
 */
#include "engine/render/Mesh.h"
#include <algorithm>

uint64_t Mesh::NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
    _positions = std::move(positions);
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    _uvs = std::move(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    _subMeshes.resize(static_cast<size_t>(std::max(count, 1)));
    // Shrinking may have dropped the list that held the highest index.
    RefreshMaxIndex();
    Changed();
}

const std::vector<uint32_t>& Mesh::indices(int subMesh) const {
    static const std::vector<uint32_t> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return _subMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) _subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    // Seven indices become 7 - 7 % 3 = 6, so readers can step through whole triangles.
    indices.resize(indices.size() - indices.size() % 3);
    _subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    RefreshMaxIndex();
    Changed();
}

int Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& s : _subMeshes)
        n += s.size();
    return static_cast<int>(n);
}

void Mesh::RefreshMaxIndex() {
    // Minus one stands for no indices at all; the signed 64-bit type holds that as well as every
    // uint32_t index.
    _maxIndex = -1;
    for (const auto& s : _subMeshes)
        for (uint32_t i : s)
            _maxIndex = std::max<int64_t>(_maxIndex, i);
}

void Mesh::SetBounds(const Bounds& bounds) {
    _bounds = bounds;
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(_positions.size(), Vector3::zero());
    // An index past the positions would read outside the array below, so such a mesh skips the
    // sums and all its normals end up pointing up.
    if (IndicesValid()) {
        for (const auto& s : _subMeshes)
            for (size_t t = 0; t + 2 < s.size(); t += 3) {
                const Vector3& a = _positions[s[t]];
                const Vector3& b = _positions[s[t + 1]];
                const Vector3& c = _positions[s[t + 2]];
                // Unnormalised: its length is twice the area, which is the weight.
                Vector3 face = Vector3::Cross(b - a, c - a);
                sums[s[t]] += face;
                sums[s[t + 1]] += face;
                sums[s[t + 2]] += face;
            }
    }
    for (Vector3& n : sums) {
        Vector3 unit = n.normalized();
        // A vertex on no triangle (or on degenerate ones only) still needs a
        // direction the lighting can use.
        n = unit == Vector3::zero() ? Vector3::up() : unit;
    }
    _normals = std::move(sums);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (_positions.empty()) {
        _bounds = Bounds();
    } else {
        // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh
        // that lies away from it.
        Vector3 lo = _positions[0], hi = _positions[0];
        for (const Vector3& p : _positions) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        _bounds = Bounds::FromMinMax(lo, hi);
    }
    Changed();
}

// The name and the dynamic hint survive, and one empty sub-mesh remains.
void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _subMeshes.assign(1, {});
    _maxIndex = -1;
    _bounds = Bounds();
    Changed();
}
