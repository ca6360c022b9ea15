#pragma once
// Draws the mesh of the MeshFilter on its object with its materials.
//
//   auto* box = Place("BoxSmall", room, {-1.2f, 0.2f, 1}).Scale({0.4f, 0.4f, 0.4f}).Get();
//   box->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
//   box->AddComponent<MeshRenderer>()->SetMaterial(wood);
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include <cstdint>

class MeshRenderer : public Renderer {
public:
    // The mesh to draw: the sibling MeshFilter's, or null.
    Mesh* mesh() const;
    // The mesh's bounds carried through the object's transform; a point at the
    // object's position when there is no mesh.
    Bounds bounds() const override;

private:
    Bounds ComputeBounds(const Mesh* m) const;

    mutable Ref<MeshFilter> _filter;
    // The last bounds and what they were made from: the mesh's version (0 for
    // none) and the transform's change stamp. Rules ask every frame about
    // furniture that never moves.
    mutable Bounds _bounds;
    mutable uint64_t _boundsMeshVersion = 0;
    mutable uint64_t _boundsStamp = 0; // 0: nothing kept yet
};
