/*
 * Keeps GPU copies of meshes, keyed by mesh address and refreshed when the mesh's version changes.
 * Get uploads if needed and stamps the entry with the frame; the caller then draws sub-meshes from
 * the result, and Sweep frees entries that have gone unrequested too long. Because an address can
 * be reused by a new mesh, the scheme relies on versions being unique across meshes. Everything
 * here, the destructor included, needs the GL context current.
 */
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShaders.h"
#include <cstddef>

namespace {
// Interleaved: position, normal, uv, colour as bytes. 36 bytes a vertex.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// Clamps, then rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255, so the cast cannot
// overflow.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Rebuilds the whole mesh on the GPU. Streams the mesh lacks are filled with an up normal, zero uv
// and white, so one vertex layout serves every mesh.
void Upload(GlMesh& gl, const Mesh& mesh) {
    const int n = mesh.vertexCount();
    const bool normals = mesh.HasNormals(), uvs = mesh.HasUVs(), colors = mesh.HasColors();
    std::vector<PackedVertex> vertices(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        PackedVertex& v = vertices[static_cast<size_t>(i)];
        const Vector3& p = mesh.positions()[static_cast<size_t>(i)];
        const Vector3 nrm = normals ? mesh.normals()[static_cast<size_t>(i)] : Vector3::up();
        const Vector2 uv = uvs ? mesh.uvs()[static_cast<size_t>(i)] : Vector2::zero();
        const Color c = colors ? mesh.colors()[static_cast<size_t>(i)] : Color::white();
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = nrm.x, v.normal[1] = nrm.y, v.normal[2] = nrm.z;
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b), v.color[3] = Byte(c.a);
    }
    std::vector<uint32_t> indices;
    gl.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.indices(s);
        // The offset is taken before the indices are appended: sub-meshes of 6 and 3 indices start
        // at bytes 0 and 24. An empty one still gets a range, which keeps the numbering equal to
        // the mesh's.
        gl.subMeshes.push_back({static_cast<GLsizei>(list.size()), indices.size() * sizeof(uint32_t)});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The vertex array remembers the attribute layout and the index buffer, so both are set up
    // only on the first upload.
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
        glBindVertexArray(gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(GlShaders::kPosition);
        glVertexAttribPointer(GlShaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(GlShaders::kNormal);
        glVertexAttribPointer(GlShaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(GlShaders::kUV);
        glVertexAttribPointer(GlShaders::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(GlShaders::kColor);
        // GL_TRUE scales the bytes back to 0..1 for the shader.
        glVertexAttribPointer(GlShaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    } else {
        glBindVertexArray(gl.vao);
        // The array buffer binding is not part of the vertex array, unlike the index buffer, so it
        // must be bound again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    }
    // Whole-buffer uploads: a fresh store each time lets the driver keep the
    // old one in flight instead of stalling on it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    // Unbound so that a later index buffer binding elsewhere cannot alter this vertex array.
    glBindVertexArray(0);
    gl.version = mesh.version();
}

void Free(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.vertexBuffer) glDeleteBuffers(1, &gl.vertexBuffer);
    if (gl.indexBuffer) glDeleteBuffers(1, &gl.indexBuffer);
    gl = GlMesh();
}
} // namespace

void GlMesh::Draw(int subMesh) const {
    // An index outside the list draws nothing. After a real draw the vertex array stays bound.
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes.size())) return;
    const Range& r = subMeshes[static_cast<size_t>(subMesh)];
    if (r.count == 0) return;
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(r.byteOffset));
}

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, gl] : _entries)
        Free(gl);
}

const GlMesh* GlMeshCache::Get(const Mesh& mesh, int64_t frame) {
    // Checked before the lookup, so an undrawable mesh creates no entry; one it already had is not
    // stamped and ages out.
    if (mesh.vertexCount() == 0 || mesh.indexCount() == 0 || !mesh.IndicesValid()) return nullptr;
    GlMesh& gl = _entries[&mesh];
    if (gl.version != mesh.version()) Upload(gl, mesh);
    gl.lastUsed = frame;
    return &gl;
}

void GlMeshCache::Sweep(int64_t frame, int64_t maxAge) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // The limit itself survives: with maxAge 60, an entry last used at frame 100 stays at 160
        // and goes at 161.
        if (frame - it->second.lastUsed > maxAge) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop continues from the one returned.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
