/*
 * Appends shapes to the shared vertex and index lists, each with vertices of its own, and sums the
 * area of the resulting triangles.
 */
#include "engine/ui/UIMesh.h"
#include <cmath>

void UIMesh::AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bl, tl, tr, br});
    // On an empty mesh this gives 0, 1, 2 and 2, 3, 0: two triangles sharing the bottom-left to
    // top-right diagonal.
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

float UIMesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        // Winding does not matter, and overlapping triangles are counted twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
