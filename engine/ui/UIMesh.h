#pragma once
// Triangles of one UI element in its RectTransform's local space (the pivot at
// the origin, y up), with texture coordinates and colours; the renderer multiplies
// them by the element's localToWorld to get screen pixels.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include <cstdint>
#include <vector>

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices; // triangles

    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    // Covered area, for tests and for skipping empty draws.
    float Area() const;
};
