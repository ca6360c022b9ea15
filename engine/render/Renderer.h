#pragma once
// What makes an object visible: a list of materials and its world bounds.
// Material i draws sub-mesh i; materials beyond the sub-mesh count draw the last
// sub-mesh once more each, which is how a selection highlight is layered on
// top of an object's own look:
//
//   auto own = renderer->materials;
//   renderer->materials.push_back(highlight);   // selected
//   renderer->materials = own;                  // deselected
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include <vector>

class Renderer : public Component {
public:
    std::vector<MaterialPtr> materials;
    // Whether the object lays a soft contact shadow on what lies below it.
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or null.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    // Makes `m` the only material.
    void SetMaterial(MaterialPtr m) { materials.assign(1, std::move(m)); }

    // Axis-aligned box around what is drawn, in world space.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};
