// "Build": the level builder over the template room. The player flies through the
// room (stick on the left, "up" and "down", a finger elsewhere turns the view),
// drags objects from the palette into it, edits them on the right and exports the
// level as a shared level text at the top. "back" leads to the list of self-made
// levels, or to the start screen while there is none.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/build/BuilderControls.h"
#include "content/build/TemplateRoom.h"
#include "content/level/LevelStage.h"
#include "content/scenes/Scenes.h"
#include "content/shell/ShellUi.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/Build/DragAndDropManager.h"
#include "game/Build/OutputLevel.h"
#include "game/Build/SelectionHandles.h"
#include "game/Build/StickDragHandler.h"
#include "game/PlayerManage/Build/FirstPersonController.h"

namespace {

// Where the builder starts: by the front wall, at eye height, looking into the room.
constexpr Vector3 kStart{0, 1.5f, -2.3f};

FirstPersonController* BuildBody(DragAndDropManager* manager) {
    auto* camera = Place("Main Camera", nullptr, kStart).Tag("MainCamera").Add<Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.05f;
    camera->backgroundColor = Color::FromBytes(170, 204, 232);

    // A ball of a body that walls and the floor stop; on "Ignore Raycast" so the
    // pointer's rays pass it.
    Placed body = Place("player", nullptr, kStart).Layer("Ignore Raycast");
    body.Add<SphereCollider>()->SetRadius(0.25f);
    auto* rb = body.Add<Rigidbody>();
    rb->useGravity = false;
    rb->SetFreezeRotation(true);
    auto* controller = body.Add<FirstPersonController>();
    controller->rb = rb;
    controller->dragAndDropManager = manager;
    return controller;
}

// The three axis handles that stand on the selected object: red x, green y, blue z.
void BuildHandles(DragAndDropManager* manager) {
    auto* handles = Place("handles").Add<SelectionHandles>();
    handles->manager = manager;
    constexpr float kLength = 1.3f;
    const struct {
        const char* name;
        Vector3 axis, euler;
        Color colour;
    } kinds[] = {{"xHandle", {1, 0, 0}, {0, 0, 90}, Color::FromBytes(232, 80, 80)},
                 {"yHandle", {0, 1, 0}, {0, 0, 0}, Color::FromBytes(90, 200, 110)},
                 {"zHandle", {0, 0, 1}, {90, 0, 0}, Color::FromBytes(80, 130, 232)}};
    for (size_t i = 0; i < 3; ++i) {
        Placed handle = Place(kinds[i].name);
        auto* grip = handle.Add<BoxCollider>();
        grip->SetSize(Vector3(0.12f, 0.12f, 0.12f) + kinds[i].axis * (kLength - 0.12f));
        grip->SetCenter(kinds[i].axis * (kLength * 0.5f));
        MaterialPtr look = Paint(std::string(kinds[i].name) + "_look", kinds[i].colour);
        look->unlit = true;
        ShowMesh(Place("shaft", handle, kinds[i].axis * (kLength * 0.5f))
                     .Euler(kinds[i].euler)
                     .Scale({0.04f, kLength, 0.04f})
                     .Get(),
                 MeshPrimitives::UnitCylinder(), look)
            ->castShadows = false;
        ShowMesh(Place("tip", handle, kinds[i].axis * kLength).Scale({0.1f, 0.1f, 0.1f}).Get(),
                 MeshPrimitives::UnitSphere(), look)
            ->castShadows = false;
        handles->handles[i] = handle.Add<StickDragHandler>();
        handle.Get()->SetActive(false);
    }
}

void BuildBuilder(Scene&) {
    TemplateRoom::Build();
    auto* manager = Place("DragAndDropManager").Add<DragAndDropManager>();
    MaterialPtr highlight = Paint("highlight", Color(1.0f, 0.85f, 0.3f, 0.35f));
    highlight->renderMode = Material::RenderMode::Transparent;
    highlight->emissiveColor = Color::FromBytes(255, 200, 80);
    highlight->emissiveIntensity = 0.6f;
    manager->highlightMaterial = highlight;
    auto* output = Place("OutputLevel").Add<OutputLevel>();
    FirstPersonController* body = BuildBody(manager);
    BuildHandles(manager);

    GameObject* canvas = ShellUi::MakeCanvas("UICanvas", 0);
    BuilderControls::Build(canvas, manager, output, body);
    Button* back = ShellUi::IconButton("back", canvas, ShellUi::ArrowSprite(), {100, -100}, 130,
                                       ShellUi::Colors::primary, {0, 1});
    Ref<DragAndDropManager> editor = manager;
    back->onClick.AddListener([editor] {
        if (DragAndDropManager* m = editor.get())
            m->SwitchScence(SceneManager::IsRegistered("BuildSelect") ? "BuildSelect" : "Start");
    });
    LevelStage::MakeSceneServices();
}
} // namespace

void RegisterBuildScene() {
    SceneManager::RegisterScene("Build", BuildBuilder);
}
