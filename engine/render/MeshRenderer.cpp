#include "engine/render/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include <algorithm>

Mesh* MeshRenderer::mesh() const {
    MeshFilter* filter = _filter.get();
    // A filter added after the renderer, or replaced, is found on the next call.
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        _filter = filter;
    }
    return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    // Mesh versions are unique across meshes, so a swapped mesh is seen too.
    const uint64_t version = m ? m->version() : 0;
    const uint64_t stamp = transform()->changeStamp();
    if (stamp != _boundsStamp || version != _boundsMeshVersion) {
        _bounds = ComputeBounds(m);
        _boundsStamp = stamp;
        _boundsMeshVersion = version;
    }
    return _bounds;
}

Bounds MeshRenderer::ComputeBounds(const Mesh* m) const {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    if (!m || m->vertexCount() == 0) return Bounds(toWorld.GetPosition(), Vector3::zero());
    // The eight corners of the local box, carried over: exact for boxes under
    // any rotation, and never smaller than the mesh.
    const Vector3 lo = m->bounds().min(), hi = m->bounds().max();
    Vector3 wlo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 whi = -wlo;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vector3 w = toWorld.MultiplyPoint3x4(corner);
        wlo = Vector3::Min(wlo, w);
        whi = Vector3::Max(whi, w);
    }
    return Bounds::FromMinMax(wlo, whi);
}
