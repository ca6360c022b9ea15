/*
 * Gives editor tests a complete scene and the gestures to work it. SetUp creates the camera, the
 * floor and the controls, wires them into the manager and lets one frame pass. A test then calls
 * DropAt, which turns a world point into a screen point through the camera and plays a drag that
 * ends there; the result is read back from the manager's placedObjects. Tap goes through the same
 * input, so selecting depends on the camera and the colliders as well.
 */
#pragma once
// A small builder: a wide floor seen from a camera high above looking straight
// down, an editor with bare controls, and a palette of two cubes (one of local
// scale 2). Objects are placed and selected through the input layer, as a finger
// would: press, release, one frame each.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Build/DragAndDropManager.h"
#include "tests/support/EngineFixture.h"

class BuilderTest : public EngineTest {
protected:
    void SetUp() override {
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->gameObject()->tag = "MainCamera";
        cam->transform()->SetPosition({0, 20, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        camera = cam;
        GameObject* floor = GameObject::Create("Floor");
        // The floor is 0.1 thick, so a centre at -0.05 puts its top at height 0, and objects
        // dropped on it land at y = 0.
        floor->transform()->SetPosition({0, -0.05f, 0});
        floor->transform()->SetLocalScale({40, 0.1f, 40});
        floor->AddComponent<BoxCollider>();

        manager = GameObject::Create("DragAndDropManager")->AddComponent<DragAndDropManager>();
        // The order matters: tests and saved records refer to these entries by index, 0 for Cube
        // and 1 for BigCube.
        manager->objectList = {Cube("Cube", 1), Cube("BigCube", 2)};
        manager->xSlider = Control<Slider>("xSlider");
        manager->ySlider = Control<Slider>("ySlider");
        manager->zSlider = Control<Slider>("zSlider");
        manager->rotateSlider = Control<Slider>("rotateSlider");
        manager->scaleSlider = Control<Slider>("scaleSlider");
        Dropdown* options = Control<Dropdown>("dropdown");
        // Tests choose by position: 0 is no physics, 1 physics, 2 high place.
        options->AddOptions({"无物理", "物理", "高台"});
        manager->dropdown = options;
        manager->toggle = Control<Toggle>("toggle");
        manager->deleteButton = Control<Button>("deleteButton");
        manager->deleteButton->gameObject()->SetActive(false);
        manager->deleteAll = Control<Button>("deleteAll");
        highlight = std::make_shared<Material>("highlight");
        manager->highlightMaterial = highlight;
        // The fields are all wired before this first frame, so the manager finds its controls when
        // it starts.
        Frames(1);
    }

    // The lambda captures name and scale by value because it runs long after this function has
    // returned. Each copy gets one material of its own, so a count of 2 means highlighted.
    static Prefab Cube(const std::string& name, float scale) {
        return Prefab{name, [name, scale] {
                          GameObject* cube = GameObject::Create(name);
                          cube->transform()->SetLocalScale({scale, scale, scale});
                          cube->AddComponent<BoxCollider>();
                          cube->AddComponent<MeshFilter>()->mesh = MeshPrimitives::UnitCube();
                          cube->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("own"));
                          return cube;
                      }};
    }

    template <typename T> T* Control(const std::string& name) {
        return GameObject::Create<RectTransform>(name)->AddComponent<T>();
    }

    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    void Tap(Vector2 at) {
        Input::Instance().PointerDown(0, at);
        Frames(1);
        Input::Instance().PointerUp(0, at);
        Frames(1);
    }

    // Drags palette entry `index` out and lets go over the world point `at`.
    GameObject* Drop(int index, Vector2 at) {
        Input::Instance().PointerDown(0, at);
        Frames(1);
        manager->StartDragging(manager->objectList[static_cast<size_t>(index)]);
        Input::Instance().PointerUp(0, at);
        Frames(1);
        return manager->placedObjects.empty() ? nullptr : manager->placedObjects.back()->SceneObject();
    }
    GameObject* DropAt(int index, const Vector3& world) { return Drop(index, ScreenOf(world)); }

    Camera* camera = nullptr;
    DragAndDropManager* manager = nullptr;
    // Kept so that tests can check for this very material and not just one like it.
    MaterialPtr highlight;
};
