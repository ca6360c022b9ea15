// "Sandbox": a small room for trying the engine by hand and in scripts.
#include "content/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"

namespace {
void BuildSandbox(Scene&) {
    Placed environment = Place("Environment");
    Place("Floor", environment, {0, 0, 0}).Tag("block").Scale({6, 0.1f, 6});
    Place("WallBack", environment, {0, 1.25f, 3}).Scale({6, 2.5f, 0.1f});
    Place("WallLeft", environment, {-3, 1.25f, 0}).Scale({0.1f, 2.5f, 6});
    Place("BoxSmall", environment, {-1.2f, 0.2f, 1.0f}).Scale({0.4f, 0.4f, 0.4f});
    Place("BoxTall", environment, {1.4f, 0.5f, 1.6f}).Scale({0.5f, 1.0f, 0.5f});
    Place("Table", environment, {1.0f, 0.45f, -0.6f}).Tag("High").Scale({1.2f, 0.9f, 0.7f});
    Place("Sun").Euler({50, -30, 0});
    Place("Camera0", nullptr, {0, 2.2f, -3.5f}).Euler({25, 0, 0});
}
} // namespace

void RegisterSandboxScene() {
    SceneManager::RegisterScene("Sandbox", BuildSandbox);
}
