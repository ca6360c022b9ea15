#pragma once
// GPU copies of meshes: one vertex array per mesh, uploaded on first use and
// again whenever the mesh's version changes. Entries not drawn for a while
// are freed, so meshes that were destroyed do not hold GPU memory.
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"
#include <unordered_map>
#include <vector>

struct GlMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    struct Range {
        GLsizei count = 0;
        size_t byteOffset = 0;
    };
    std::vector<Range> subMeshes;

    void Draw(int subMesh) const;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh that cannot be drawn (no triangles, bad indices).
    const GlMesh* Get(const Mesh& mesh, int64_t frame);
    // Frees entries unused for `maxAge` frames.
    void Sweep(int64_t frame, int64_t maxAge = 120);
    size_t size() const { return _entries.size(); }

private:
    std::unordered_map<const Mesh*, GlMesh> _entries;
};
