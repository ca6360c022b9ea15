#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Meshes are shared:
// many boxes can point at one unit cube.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

class MeshFilter : public Component {
public:
    MeshPtr mesh;
};
