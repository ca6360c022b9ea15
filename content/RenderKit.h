#pragma once
// The look of scene objects, next to SceneKit's placing: a material of a colour,
// and a mesh with that material on an object.
//
//   MaterialPtr oak = Paint("oak", Color::FromBytes(158, 112, 74));
//   ShowBox(table, oak, 0.03f);        // the object's scale sizes the box
//   ShowMesh(ball, MeshPrimitives::UnitSphere(), red);
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include <memory>
#include <string>

inline MaterialPtr Paint(const std::string& name, const Color& color, float smoothness = 0.15f) {
    auto material = std::make_shared<Material>(name);
    material->baseColor = color;
    material->smoothness = smoothness;
    return material;
}

inline MeshRenderer* ShowMesh(GameObject* go, MeshPtr mesh, MaterialPtr material) {
    if (!go) return nullptr;
    MeshFilter* filter = go->GetComponent<MeshFilter>();
    if (!filter) filter = go->AddComponent<MeshFilter>();
    filter->mesh = std::move(mesh);
    MeshRenderer* renderer = go->GetComponent<MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    return renderer;
}

// A box filling the object's unit cube (as a BoxCollider of size 1 does), with
// edges rounded by `radius` metres; 0 for sharp ones.
inline MeshRenderer* ShowBox(GameObject* go, MaterialPtr material, float radius = 0.0f) {
    if (!go) return nullptr;
    MeshPtr mesh = radius > 0.0f ? MeshPrimitives::RoundedUnitBox(go->transform()->lossyScale(), radius)
                                 : MeshPrimitives::UnitCube();
    return ShowMesh(go, std::move(mesh), std::move(material));
}
