#pragma once
// The render module: what a scene declares to be seen. Everything here is plain
// data and math that runs headless; the GL back end (engine/render/gl) draws it
// when a front end provides a context.
//
//   auto* cam = Place("Main Camera", nullptr, {0, 2.2f, -3.5f}).Euler({25, 0, 0}).Add<Camera>();
//   cam->gameObject()->tag = "MainCamera";
//   auto* sun = Place("Sun").Euler({50, -30, 0}).Add<Light>();
//   GameObject* box = Place("Box", room, {0, 0.2f, 0}).Scale({0.4f, 0.4f, 0.4f});
//   box->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
//   box->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("wood"));
//   RenderSettings::ambientSkyColor = {0.6f, 0.65f, 0.75f};
//
//   Camera::main()->WorldToViewportPoint(p);   // x, y in 0..1, z depth in metres
//   Camera::main()->ScreenPointToRay({px, py, 0});
#include "engine/input/Screen.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
