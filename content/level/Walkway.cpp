#include "content/level/Walkway.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/cat/CatTemplate.h"
#include "content/level/LevelStage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/LevelRequirements.h"
#include "game/GameManage/LevelMesManage/Puzzle/Fail.h"
#include "game/GameManage/LevelMesManage/Puzzle/PuzzleCat.h"

namespace Walkway {

namespace {
// Pickups and zones are felt by the cat's body. They are thin slabs lying on
// their surface: the laser and the cat's sight hit triggers, and a slab this
// thin keeps the dot on the surface and in the cat's view.
constexpr float kFeltHeight = 0.04f;

GameObject* Felt(GameObject* go, const Vector3& size, const Vector3& centre) {
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->SetSize(size);
    box->SetCenter(centre);
    go->layer = LayerMask::NameToLayer("Ignore Raycast");
    return go;
}

GameObject* OnCourse(GameObject* parent, const std::string& name, const RoomKit::Spot& at) {
    const float height = at.height > 0.0f ? at.height : kHeight;
    return Place(name, parent, {at.x, height, at.z}).Euler({0, at.yaw, 0}).Get();
}
} // namespace

GameObject* Section(GameObject* parent, const std::string& name, const RoomKit::Spot& at, Vector2 top,
                    Color wood) {
    return RoomKit::Table(parent, name, at, top, kHeight, wood);
}

GameObject* Fish(GameObject* parent, const std::string& name, const RoomKit::Spot& at) {
    GameObject* fish = OnCourse(parent, name, at);
    fish->tag = "Star";
    // Wide enough that a cat led over the fish walks into it.
    Felt(fish, {0.36f, kFeltHeight, 0.36f}, {0, kFeltHeight * 0.5f, 0});
    GameObject* look = Place("Look", fish, {0, 0.07f, 0}).Euler({0, 0, 12}).Get();
    const MaterialPtr scales = Paint("fish_scales", Color::FromBytes(120, 172, 214), 0.6f);
    RoomKit::Deco("Body", look, {0, 0, 0}, {0.2f, 0.085f, 0.06f}, MeshPrimitives::UnitSphere(), scales);
    RoomKit::Deco("Tail", look, {-0.12f, 0, 0}, {0.07f, 0.08f, 0.02f}, MeshPrimitives::UnitCube(),
                  Paint("fish_tail", Color::FromBytes(92, 140, 190), 0.5f))
        ->transform()
        ->SetLocalEulerAngles({0, 0, 45});
    RoomKit::Deco("Eye", look, {0.065f, 0.012f, 0.026f}, {0.018f, 0.018f, 0.012f},
                  MeshPrimitives::UnitSphere(), Paint("fish_eye", Color::FromBytes(30, 30, 36)));
    // A plate under it, so it reads as a treat left out and not as a toy.
    RoomKit::Deco("Plate", fish, {0, 0.006f, 0}, {0.28f, 0.012f, 0.28f}, MeshPrimitives::UnitCylinder(),
                  Paint("fish_plate", Color::FromBytes(250, 250, 246), 0.5f));
    return fish;
}

GameObject* FinishFlag(GameObject* parent, const RoomKit::Spot& at) {
    GameObject* flag = OnCourse(parent, "Finish", at);
    Felt(flag, {0.5f, kFeltHeight, 0.5f}, {0, kFeltHeight * 0.5f, 0});
    RoomKit::Deco("Pole", flag, {0.18f, 0.35f, -0.18f}, {0.025f, 0.7f, 0.025f},
                  MeshPrimitives::UnitCylinder(), Paint("flag_pole", Color::FromBytes(220, 220, 226), 0.7f));
    RoomKit::Deco("Cloth", flag, {0.34f, 0.6f, -0.18f}, {0.3f, 0.2f, 0.01f}, MeshPrimitives::UnitCube(),
                  Paint("flag_cloth", Color::FromBytes(236, 84, 84), 0.1f));
    // A soft mat round the flag: the place the cat is led to.
    RoomKit::Deco("Mat", flag, {0, 0.004f, 0}, {0.5f, 0.008f, 0.5f}, MeshPrimitives::UnitCylinder(),
                  Paint("finish_mat", Color::FromBytes(250, 214, 120), 0.05f));
    return flag;
}

Fail* FallZone(GameObject* parent, const std::string& name, const Vector3& centre, Vector2 size) {
    GameObject* zone = Place(name, parent, centre).Get();
    Felt(zone, {size.x, kFeltHeight * 0.5f, size.y}, {0, kFeltHeight * 0.25f, 0});
    return zone->AddComponent<Fail>();
}

Animator* Gate(GameObject* parent, const std::string& name, const RoomKit::Spot& at, float width) {
    GameObject* gate = OnCourse(parent, name, at);
    // The leaf lies across the course along local x from one edge, where its post stands.
    Transform* swing = Place("hinge", gate, {-width * 0.5f, 0, 0}).transform();
    const float tall = 0.55f;
    GameObject* leaf =
        Place("leaf", swing->gameObject(), {width * 0.5f, tall * 0.5f, 0}).Scale({width, tall, 0.04f}).Get();
    leaf->AddComponent<BoxCollider>();
    // It moves: kept out of the navigation mesh, which is baked once, and
    // stops the cat with its collider alone.
    leaf->AddComponent<Rigidbody>()->isKinematic = true;
    const MaterialPtr wood = Paint("gate_wood", Color::FromBytes(110, 150, 120), 0.35f);
    const MaterialPtr rail = Paint("gate_rail", Color::FromBytes(240, 236, 224), 0.4f);
    GameObject* look = swing->gameObject();
    for (int i = 0; i < 5; ++i) {
        const float x = width * (0.1f + 0.2f * static_cast<float>(i));
        RoomKit::Deco("Slat", look, {x, tall * 0.5f, 0}, {0.07f, tall, 0.035f}, MeshPrimitives::UnitCube(),
                      wood);
    }
    RoomKit::Deco("Top", look, {width * 0.5f, tall - 0.04f, 0}, {width, 0.06f, 0.05f},
                  MeshPrimitives::UnitCube(), rail);
    RoomKit::Deco("Bottom", look, {width * 0.5f, 0.08f, 0}, {width, 0.06f, 0.05f}, MeshPrimitives::UnitCube(),
                  rail);
    RoomKit::Deco("Post", gate, {-width * 0.5f - 0.03f, tall * 0.55f, 0}, {0.05f, tall * 1.1f, 0.05f},
                  MeshPrimitives::UnitCube(), rail);

    auto* animator = gate->AddComponent<Animator>();
    auto controller = std::make_unique<PropertyController>("is_opendoor", 0.6f);
    // Open, it sinks into the course like a garden bollard: out of the cat's way
    // and of every camera's view of the boards.
    controller->LocalPosition(swing, {-width * 0.5f, 0, 0}, {-width * 0.5f, -tall - 0.02f, 0});
    animator->SetController(std::move(controller));
    return animator;
}

GameObject* PenFence(GameObject* parent, const std::string& name, const RoomKit::Spot& at, float length) {
    return RoomKit::Railing(parent, name, at, length, 0.45f);
}

Stage MakeStage(const StageSetup& setup) {
    Stage stage;
    stage.canvas = LevelStage::MakeCanvas();
    stage.dot = LevelStage::MakeLaserDot(setup.catAt + Vector3(0.6f, 0, 0), false);
    std::vector<LevelStage::CameraPose> poses;
    for (const auto& [position, euler] : setup.cameras)
        poses.push_back({position, euler});
    LevelStage::MakeLaser(stage.dot, poses, 60.0f, Color::FromBytes(54, 58, 70));
    LevelStage::MakeSceneServices();
    stage.cat = PlaceCat(setup.catAt, setup.catYaw, stage.canvas->GetComponent<Canvas>());
    // A cat left alone here sits and looks about but never strolls off on its
    // own: up on the boards that would end the level without the player.
    if (auto* brain = stage.cat->GetComponent<Cat::CatController>()) brain->activityLevel = 0.0f;
    LevelStage::WatchDot(stage.cat, stage.dot);
    LevelStage::MakeCelebration();
    return stage;
}

void BindRules(const Stage& stage, Level::LevelRequirements* level, const std::vector<Fail*>& fallZones) {
    level->cat = stage.cat;
    stage.cat->AddComponent<PuzzleCat>()->levelRequirements = level;
    for (Fail* zone : fallZones) {
        zone->cat = stage.cat;
        zone->levelRequirements = level;
    }
}

} // namespace Walkway
