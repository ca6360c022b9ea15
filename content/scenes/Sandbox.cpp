// "Sandbox": a small room for trying the engine by hand and in scripts.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace {
// A warm little room: honey floorboards, cream walls, a cardboard box, a teal
// cabinet and a dark wooden table, in late afternoon sun.
void DressSandbox(GameObject* environment) {
    Transform* room = environment->transform();
    auto show = [room](const char* name, MaterialPtr material, float radius) {
        if (Transform* t = room->Find(name)) ShowBox(t->gameObject(), std::move(material), radius);
    };
    show("Floor", Paint("floorboards", Color::FromBytes(168, 120, 84), 0.3f), 0.0f);
    const MaterialPtr wall = Paint("wall", Color::FromBytes(226, 210, 184));
    show("WallBack", wall, 0.0f);
    show("WallLeft", wall, 0.0f);
    show("WallRight", wall, 0.0f);
    show("BoxSmall", Paint("cardboard", Color::FromBytes(196, 150, 98)), 0.02f);
    show("BoxTall", Paint("cabinet", Color::FromBytes(96, 150, 160), 0.35f), 0.03f);
    show("Table", Paint("walnut", Color::FromBytes(122, 82, 56), 0.45f), 0.03f);

    if (GameObject* sun = GameObject::Find("Sun")) {
        auto* light = sun->AddComponent<Light>();
        light->color = Color::FromBytes(255, 236, 210);
        light->intensity = 1.15f;
    }
    RenderSettings::ambientSkyColor = Color::FromBytes(150, 156, 176);
    RenderSettings::ambientGroundColor = Color::FromBytes(128, 100, 78);
    RenderSettings::shadowStrength = 0.75f;

    // The camera that draws, standing where the first camera position is.
    Placed view = Place("Main Camera", nullptr, {0, 2.2f, -3.5f}).Tag("MainCamera").Euler({25, 0, 0});
    auto* camera = view.Add<Camera>();
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = Color::FromBytes(58, 48, 42);
}

void BuildSandbox(Scene&) {
    Placed environment = Place("Environment");
    Place("Floor", environment, {0, 0, 0}).Tag("block").Scale({6, 0.1f, 6});
    Place("WallBack", environment, {0, 1.25f, 3}).Scale({6, 2.5f, 0.1f});
    Place("WallLeft", environment, {-3, 1.25f, 0}).Scale({0.1f, 2.5f, 6});
    Place("WallRight", environment, {3, 1.25f, 0}).Scale({0.1f, 2.5f, 6});
    Place("BoxSmall", environment, {-1.2f, 0.2f, 1.0f}).Scale({0.4f, 0.4f, 0.4f});
    Place("BoxTall", environment, {1.4f, 0.5f, 1.6f}).Scale({0.5f, 1.0f, 0.5f});
    Place("Table", environment, {1.0f, 0.45f, -0.6f}).Tag("High").Scale({1.2f, 0.9f, 0.7f});
    Place("Sun").Euler({50, -30, 0});
    Place("Camera0", nullptr, {0, 2.2f, -3.5f}).Euler({25, 0, 0});
    DressSandbox(environment);
}
} // namespace

void RegisterSandboxScene() {
    SceneManager::RegisterScene("Sandbox", BuildSandbox);
}
