#pragma once
// The cat's coat: an orange tabby with a cream belly, painted into vertex
// colours of its own copies of the primitive shapes (the shared unit shapes
// stay white), and the few materials its parts are drawn with.
//
//   filter->mesh = CatFur::Painted(MeshPrimitives::Sphere(0.5f, 32, 40), CatFur::TorsoCoat);
//   renderer->SetMaterial(CatFur::Fur());
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include <functional>

namespace CatFur {
inline constexpr Color kOrange{0.93f, 0.58f, 0.27f};
inline constexpr Color kStripe{0.66f, 0.34f, 0.13f};
inline constexpr Color kCream{0.98f, 0.90f, 0.76f};
inline constexpr Color kPink{0.95f, 0.62f, 0.64f};
inline constexpr Color kIris{0.62f, 0.78f, 0.24f};
inline constexpr Color kPupil{0.05f, 0.04f, 0.04f};

// A colour for each vertex from its position in the mesh's own space.
using Coat = std::function<Color(const Vector3& local)>;

// Paints `mesh` (which must be the caller's own copy) and returns it.
MeshPtr Painted(MeshPtr mesh, const Coat& coat);

// Coats for the parts; positions are those of a primitive of radius 0.5 (or
// its given size) before the part is scaled.
Color TorsoCoat(const Vector3& p); // a sphere lying along z after a +90 degree turn about x
Color HeadCoat(const Vector3& p);  // a sphere facing +z
Color TailCoat(const Vector3& p);  // a capsule along y, rings
Color LegCoat(const Vector3& p);   // a capsule along y, cream toward the paw

MaterialPtr Fur();   // matte, white base so the vertex colours show
MaterialPtr Eye();   // glossy
MaterialPtr Pupil(); // glossy black
MaterialPtr Nose();
MaterialPtr Whisker();
} // namespace CatFur
