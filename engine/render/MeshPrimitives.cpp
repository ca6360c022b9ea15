#include "engine/render/MeshPrimitives.h"
#include <algorithm>
#include <functional>

namespace {
// Collects vertices and triangles. Triangles are wound from the vertex
// normals, so each shape only has to say where its surface is and which way
// it faces, never which corner comes first.
struct MeshBuilder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(const Vector3& p, const Vector3& n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Collapsed triangles (the rows at a pole) add nothing but trouble.
        if (face.sqrMagnitude() < 1e-14f) return;
        const Vector3 wanted = normals[a] + normals[b] + normals[c];
        if (Vector3::Dot(face, wanted) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // A (cols + 1) x (rows + 1) sheet of vertices from surface(u, v, p, n).
    void Grid(int cols, int rows,
              const std::function<void(float u, float v, Vector3& p, Vector3& n)>& surface) {
        const uint32_t base = static_cast<uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                const float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
                Vector3 p, n;
                surface(u, v, p, n);
                Vertex(p, n.normalized(), {u, v});
            }
        const uint32_t stride = static_cast<uint32_t>(cols + 1);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const uint32_t a = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
                Triangle(a, a + 1, a + stride + 1);
                Triangle(a, a + stride + 1, a + stride);
            }
    }

    // A flat disc at height y facing `up` (+1) or down (-1).
    void Disc(float radius, float y, float facing, int segments) {
        const Vector3 n{0, facing, 0};
        const uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * Mathf::PI * i / segments;
            Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                   {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        for (int i = 0; i < segments; ++i)
            Triangle(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
    }

    MeshPtr Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        mesh->RecalculateBounds();
        return mesh;
    }
};

// The six faces of a box as (normal, first axis, second axis).
struct BoxFace {
    Vector3 normal, a, b;
};
constexpr BoxFace kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

float Along(const Vector3& axis, const Vector3& v) {
    return std::fabs(Vector3::Dot(axis, v));
}

// Unit sphere direction at longitude u (0..1) and polar angle phi (0 top .. PI bottom).
Vector3 SphereDirection(float u, float phi) {
    const float theta = u * 2.0f * Mathf::PI;
    return {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
}

int AtLeast(int value, int minimum) {
    return std::max(value, minimum);
}
} // namespace

namespace MeshPrimitives {
MeshPtr Box(const Vector3& size) {
    MeshBuilder b;
    const Vector3 half = size * 0.5f;
    for (const BoxFace& f : kFaces) {
        const float hn = Along(f.normal, half), ha = Along(f.a, half), hb = Along(f.b, half);
        b.Grid(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
            p = f.normal * hn + f.a * ((u * 2 - 1) * ha) + f.b * ((v * 2 - 1) * hb);
            n = f.normal;
        });
    }
    return b.Finish("Box");
}

MeshPtr RoundedBox(const Vector3& size, float radius, int segments) {
    const Vector3 half = size * 0.5f;
    const float r = Mathf::Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (r <= 1e-5f) return Box(size);
    segments = AtLeast(segments, 1);
    // Knots across one side: the rounded strip at each end gets `segments`
    // steps, the flat middle one.
    auto knots = [&](float h) {
        std::vector<float> k;
        for (int i = 0; i <= segments; ++i)
            k.push_back(-h + r * i / segments);
        for (int i = 0; i <= segments; ++i)
            k.push_back(h - r + r * i / segments);
        return k;
    };
    const Vector3 inner = half - Vector3(r, r, r);
    MeshBuilder b;
    for (const BoxFace& f : kFaces) {
        const float hn = Along(f.normal, half), ha = Along(f.a, half), hb = Along(f.b, half);
        const std::vector<float> ka = knots(ha), kb = knots(hb);
        const int cols = static_cast<int>(ka.size()) - 1, rows = static_cast<int>(kb.size()) - 1;
        b.Grid(cols, rows, [&](float u, float v, Vector3& p, Vector3& n) {
            const float sa = ka[static_cast<size_t>(std::lround(u * cols))];
            const float sb = kb[static_cast<size_t>(std::lround(v * rows))];
            // A point on the sharp box, pulled onto the rounded one: the nearest
            // point of the shrunken core plus the radius along the way out.
            const Vector3 q = f.normal * hn + f.a * sa + f.b * sb;
            const Vector3 core = Vector3::Max(-inner, Vector3::Min(inner, q));
            Vector3 out = (q - core).normalized();
            if (out == Vector3::zero()) out = f.normal;
            p = core + out * r;
            n = out;
        });
    }
    return b.Finish("RoundedBox");
}

MeshPtr RoundedUnitBox(const Vector3& scale, float radius, int segments) {
    const Vector3 s{std::max(std::fabs(scale.x), 1e-4f), std::max(std::fabs(scale.y), 1e-4f),
                    std::max(std::fabs(scale.z), 1e-4f)};
    MeshPtr mesh = RoundedBox(s, radius, segments);
    std::vector<Vector3> positions = mesh->positions(), normals = mesh->normals();
    // Positions shrink by the scale the object will apply; normals go the
    // other way (the inverse transpose), so the lighting sees the round shape.
    for (Vector3& p : positions)
        p = {p.x / s.x, p.y / s.y, p.z / s.z};
    for (Vector3& n : normals)
        n = Vector3(n.x * s.x, n.y * s.y, n.z * s.z).normalized();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->RecalculateBounds();
    mesh->name = "RoundedUnitBox";
    return mesh;
}

MeshPtr Sphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    MeshBuilder b;
    b.Grid(segments, rings, [&](float u, float v, Vector3& p, Vector3& n) {
        n = SphereDirection(u, v * Mathf::PI);
        p = n * radius;
    });
    return b.Finish("Sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    segments = AtLeast(segments, 3);
    capRings = AtLeast(capRings, 1);
    const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    // Rows 0..capRings are the top cap down to the equator, the next
    // capRings + 1 the bottom cap from its equator; the band between is the
    // straight side.
    const int rows = 2 * capRings + 1;
    MeshBuilder b;
    b.Grid(segments, rows, [&](float u, float v, Vector3& p, Vector3& n) {
        const int row = static_cast<int>(std::lround(v * rows));
        const bool top = row <= capRings;
        const float phi = top ? 0.5f * Mathf::PI * row / capRings
                              : 0.5f * Mathf::PI * (1.0f + static_cast<float>(row - capRings - 1) / capRings);
        n = SphereDirection(u, phi);
        p = n * radius + Vector3(0, top ? straight : -straight, 0);
    });
    return b.Finish("Capsule");
}

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    MeshBuilder b;
    b.Grid(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        n = SphereDirection(u, 0.5f * Mathf::PI);
        p = n * radius + Vector3(0, (v * 2 - 1) * h, 0);
    });
    b.Disc(radius, h, 1.0f, segments);
    b.Disc(radius, -h, -1.0f, segments);
    return b.Finish("Cylinder");
}

MeshPtr Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    // The side leans back by the slope, so its normals tilt up by the same angle.
    const float slope = height > 0.0f ? radius / height : 0.0f;
    MeshBuilder b;
    b.Grid(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 out = SphereDirection(u, 0.5f * Mathf::PI);
        n = out + Vector3(0, slope, 0);
        p = out * (radius * (1.0f - v)) + Vector3(0, (v * 2 - 1) * h, 0);
    });
    b.Disc(radius, -h, -1.0f, segments);
    return b.Finish("Cone");
}

MeshPtr Plane(float width, float depth, int subdivisions) {
    subdivisions = AtLeast(subdivisions, 1);
    MeshBuilder b;
    b.Grid(subdivisions, subdivisions, [&](float u, float v, Vector3& p, Vector3& n) {
        p = {(u - 0.5f) * width, 0, (v - 0.5f) * depth};
        n = Vector3::up();
    });
    return b.Finish("Plane");
}

MeshPtr Quad(float width, float height) {
    MeshBuilder b;
    b.Grid(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        p = {(u - 0.5f) * width, (v - 0.5f) * height, 0};
        n = Vector3::back();
    });
    return b.Finish("Quad");
}

MeshPtr UnitCube() {
    static const MeshPtr mesh = Box();
    return mesh;
}
MeshPtr UnitSphere() {
    static const MeshPtr mesh = Sphere();
    return mesh;
}
MeshPtr UnitCylinder() {
    static const MeshPtr mesh = Cylinder();
    return mesh;
}
MeshPtr UnitCapsule() {
    static const MeshPtr mesh = Capsule();
    return mesh;
}
MeshPtr UnitPlane() {
    static const MeshPtr mesh = Plane();
    return mesh;
}
MeshPtr UnitQuad() {
    static const MeshPtr mesh = Quad();
    return mesh;
}
} // namespace MeshPrimitives
