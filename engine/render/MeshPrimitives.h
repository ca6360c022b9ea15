#pragma once
// Builders for the shapes the scenes and the generated art are made of. Every
// shape is centred on its origin, y up, with outward normals and 0..1 uvs.
// The Unit* versions are built once and shared; scale the object to size them
// (a unit cube scaled (6, 0.1, 6) is a 6 x 6 floor slab).
//
//   filter->mesh = MeshPrimitives::UnitCube();
//   filter->mesh = MeshPrimitives::RoundedBox({1.2f, 0.9f, 0.7f}, 0.05f);
#include "engine/render/Mesh.h"

namespace MeshPrimitives {
MeshPtr Box(const Vector3& size = Vector3::one());
// A box whose edges and corners are rounded with `radius` (clamped to half the
// smallest side), `segments` steps per rounded edge.
MeshPtr RoundedBox(const Vector3& size, float radius, int segments = 4);
// A unit box for an object scaled by `scale`: once scaled, its edges are
// rounded with `radius` in world units on every axis, while the object's scale
// still sizes it (and its collider) as a plain cube.
MeshPtr RoundedUnitBox(const Vector3& scale, float radius, int segments = 4);
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along y: `height` is the full length including both caps (at least 2 radius).
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Base at -height/2, apex at +height/2.
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Horizontal, facing up, in x and z.
MeshPtr Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
// Upright in x and y, facing -z, toward a camera that looks along +z.
MeshPtr Quad(float width = 1.0f, float height = 1.0f);

// Shared unit shapes: cube of side 1, sphere of diameter 1, cylinder of
// diameter 1 and height 1, capsule of diameter 1 and height 2, 1 x 1 plane and quad.
MeshPtr UnitCube();
MeshPtr UnitSphere();
MeshPtr UnitCylinder();
MeshPtr UnitCapsule();
MeshPtr UnitPlane();
MeshPtr UnitQuad();
} // namespace MeshPrimitives
