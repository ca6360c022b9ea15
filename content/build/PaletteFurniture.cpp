#include "content/build/PaletteFurniture.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Build/BuilderPickShape.h"
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace PaletteFurniture {
namespace {

// The root every template is made of: the object the builder places, selects and
// exports, with the one collider of the whole piece (`size` wide, standing on y = 0).
GameObject* Root(const std::string& name, const Vector3& size) {
    GameObject* root = GameObject::Create(name);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    return root;
}

// Every copy of a template looks the same, so its materials and rounded boxes are
// made once and shared (nothing changes them afterwards): a level of a thousand
// objects is built without making thousands of meshes and materials.
MaterialPtr Look(const std::string& name, const Color& color, float smoothness) {
    static std::map<std::tuple<std::string, float, float, float, float, float>, MaterialPtr> made;
    MaterialPtr& material = made[{name, color.r, color.g, color.b, color.a, smoothness}];
    if (!material) material = Paint(name, color, smoothness);
    return material;
}

MeshPtr RoundedPartMesh(const Vector3& size, float roundness) {
    static std::map<std::array<float, 4>, MeshPtr> made;
    MeshPtr& mesh = made[{size.x, size.y, size.z, roundness}];
    if (!mesh) mesh = MeshPrimitives::RoundedUnitBox(size, roundness);
    return mesh;
}

// A visible part without a collider: a box of `size` around `centre`.
GameObject* Part(const char* name, GameObject* root, const Vector3& centre, const Vector3& size,
                 const MaterialPtr& look, float roundness = 0.0f) {
    GameObject* part = Place(name, root, centre).Scale(size).Get();
    ShowMesh(part, roundness > 0.0f ? RoundedPartMesh(size, roundness) : MeshPrimitives::UnitCube(), look);
    return part;
}

GameObject* Round(const char* name, GameObject* root, MeshPtr mesh, const Vector3& centre,
                  const Vector3& size, const MaterialPtr& look) {
    GameObject* part = Place(name, root, centre).Scale(size).Get();
    ShowMesh(part, std::move(mesh), look);
    return part;
}

// A copy of `mesh` moved by `offset`, for a root that must carry its own renderer
// standing on its origin.
MeshPtr Lifted(const MeshPtr& mesh, const Vector3& offset) {
    auto moved = std::make_shared<Mesh>(mesh->name + "_lifted");
    std::vector<Vector3> positions = mesh->positions();
    for (Vector3& p : positions)
        p = p + offset;
    moved->SetPositions(std::move(positions));
    moved->SetNormals(mesh->normals());
    moved->SetUVs(mesh->uvs());
    for (int i = 0; i < mesh->subMeshCount(); ++i)
        moved->SetIndices(mesh->indices(i), i);
    moved->RecalculateBounds();
    return moved;
}

MaterialPtr Wood() {
    return Look("palette_wood", Color::FromBytes(168, 118, 80), 0.35f);
}
} // namespace

GameObject* Box() {
    GameObject* root = Root("Box", {0.5f, 0.5f, 0.5f});
    Part("crate", root, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Wood(), 0.02f);
    const MaterialPtr slat = Look("palette_slat", Color::FromBytes(132, 90, 62), 0.3f);
    for (float y : {0.12f, 0.38f})
        Part("slat", root, {0, y, -0.255f}, {0.46f, 0.06f, 0.01f}, slat);
    return root;
}

GameObject* LowTable() {
    GameObject* root = Root("LowTable", {1.0f, 0.45f, 0.6f});
    const MaterialPtr top = Look("palette_low_table", Color::FromBytes(214, 150, 98), 0.4f);
    Part("top", root, {0, 0.42f, 0}, {1.0f, 0.06f, 0.6f}, top, 0.02f);
    for (float x : {-0.44f, 0.44f})
        for (float z : {-0.24f, 0.24f})
            Part("leg", root, {x, 0.195f, z}, {0.05f, 0.39f, 0.05f}, top);
    return root;
}

GameObject* Table() {
    // One solid block: the cat's climb reads the height of the renderer on the
    // object its ray meets, and the jumps are made for a top 0.75 high.
    const Vector3 size{1.0f, 0.75f, 0.8f};
    GameObject* root = Root("Table", size);
    root->tag = "High";
    static const MeshPtr block = Lifted(MeshPrimitives::RoundedBox(size, 0.03f), {0, size.y * 0.5f, 0});
    ShowMesh(root, block, Look("palette_table", Color::FromBytes(122, 82, 56), 0.45f));
    return root;
}

GameObject* Chair() {
    GameObject* root = Root("Chair", {0.45f, 0.9f, 0.45f});
    const MaterialPtr paint = Look("palette_chair", Color::FromBytes(120, 170, 210), 0.3f);
    Part("seat", root, {0, 0.44f, 0}, {0.45f, 0.06f, 0.45f}, paint, 0.02f);
    Part("back", root, {0, 0.68f, 0.2f}, {0.45f, 0.44f, 0.05f}, paint, 0.02f);
    for (float x : {-0.19f, 0.19f})
        for (float z : {-0.19f, 0.19f})
            Part("leg", root, {x, 0.205f, z}, {0.04f, 0.41f, 0.04f}, paint);
    return root;
}

GameObject* Sofa() {
    GameObject* root = Root("Sofa", {1.8f, 0.8f, 0.8f});
    const MaterialPtr cloth = Look("palette_sofa", Color::FromBytes(210, 102, 98), 0.1f);
    const MaterialPtr seat = Look("palette_sofa_seat", Color::FromBytes(232, 140, 140), 0.1f);
    Part("base", root, {0, 0.22f, 0}, {1.8f, 0.3f, 0.8f}, cloth, 0.05f);
    Part("back", root, {0, 0.55f, 0.3f}, {1.8f, 0.5f, 0.2f}, cloth, 0.08f);
    for (float x : {-0.8f, 0.8f})
        Part("arm", root, {x, 0.5f, -0.05f}, {0.2f, 0.3f, 0.7f}, cloth, 0.08f);
    for (float x : {-0.35f, 0.35f})
        Part("seat", root, {x, 0.42f, -0.06f}, {0.68f, 0.12f, 0.6f}, seat, 0.05f);
    return root;
}

GameObject* Cushion() {
    GameObject* root = Root("Cushion", {0.5f, 0.12f, 0.5f});
    Round("pad", root, MeshPrimitives::UnitSphere(), {0, 0.06f, 0}, {0.5f, 0.12f, 0.5f},
          Look("palette_cushion", Color::FromBytes(178, 160, 230), 0.1f));
    return root;
}

GameObject* Bookshelf() {
    GameObject* root = Root("Bookshelf", {0.9f, 1.8f, 0.35f});
    const MaterialPtr wood = Look("palette_shelf", Color::FromBytes(140, 100, 72), 0.35f);
    Part("back", root, {0, 0.9f, 0.16f}, {0.9f, 1.8f, 0.03f}, wood);
    for (float x : {-0.435f, 0.435f})
        Part("side", root, {x, 0.9f, 0}, {0.03f, 1.8f, 0.35f}, wood);
    const Color colours[] = {Color::FromBytes(236, 104, 106), Color::FromBytes(130, 190, 232),
                             Color::FromBytes(255, 214, 107), Color::FromBytes(130, 205, 172)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float y = 0.015f + 0.445f * static_cast<float>(shelf);
        Part("board", root, {0, y, 0}, {0.84f, 0.03f, 0.33f}, wood);
        if (shelf == 3) break;
        for (int b = 0; b < 6; ++b) {
            const float h = 0.26f + 0.03f * static_cast<float>((b + shelf) % 3);
            Part("book", root, {-0.33f + 0.12f * static_cast<float>(b), y + 0.015f + h * 0.5f, 0.02f},
                 {0.09f, h, 0.24f}, Look("palette_book", colours[(b + shelf) % 4], 0.2f));
        }
    }
    Part("top", root, {0, 1.785f, 0}, {0.9f, 0.03f, 0.35f}, wood);
    return root;
}

GameObject* Plant() {
    GameObject* root = Root("Plant", {0.4f, 0.9f, 0.4f});
    Round("pot", root, MeshPrimitives::UnitCylinder(), {0, 0.15f, 0}, {0.3f, 0.3f, 0.3f},
          Look("palette_pot", Color::FromBytes(222, 120, 70), 0.3f));
    const MaterialPtr leaf = Look("palette_leaf", Color::FromBytes(96, 170, 110), 0.2f);
    Round("leaves", root, MeshPrimitives::UnitSphere(), {0, 0.58f, 0}, {0.4f, 0.55f, 0.4f}, leaf);
    Round("leaves", root, MeshPrimitives::UnitSphere(), {0.1f, 0.44f, -0.06f}, {0.24f, 0.2f, 0.24f}, leaf);
    return root;
}

GameObject* Ball() {
    GameObject* root = GameObject::Create("Ball");
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetCenter({0, 0.1f, 0});
    Round("ball", root, MeshPrimitives::UnitSphere(), {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f},
          Look("palette_ball", Color::FromBytes(236, 90, 96), 0.5f));
    return root;
}

GameObject* WaterBowl() {
    GameObject* root = Root("WaterBowl", {0.3f, 0.08f, 0.3f});
    Round("bowl", root, MeshPrimitives::UnitCylinder(), {0, 0.04f, 0}, {0.3f, 0.08f, 0.3f},
          Look("palette_bowl", Color::FromBytes(130, 190, 232), 0.6f));
    Round("water", root, MeshPrimitives::UnitCylinder(), {0, 0.075f, 0}, {0.25f, 0.01f, 0.25f},
          Look("palette_water", Color::FromBytes(90, 160, 220), 0.9f));
    return root;
}

GameObject* CardboardBox() {
    GameObject* root = Root("CardboardBox", {0.6f, 0.45f, 0.5f});
    const MaterialPtr card = Look("palette_cardboard", Color::FromBytes(196, 150, 98), 0.05f);
    Part("bottom", root, {0, 0.01f, 0}, {0.6f, 0.02f, 0.5f}, card);
    for (float x : {-0.29f, 0.29f})
        Part("side", root, {x, 0.225f, 0}, {0.02f, 0.45f, 0.5f}, card);
    for (float z : {-0.24f, 0.24f})
        Part("side", root, {0, 0.225f, z}, {0.6f, 0.45f, 0.02f}, card);
    for (float z : {-0.36f, 0.36f})
        Part("flap", root, {0, 0.44f, z}, {0.6f, 0.02f, 0.24f}, card)
            ->transform()
            ->SetLocalEulerAngles({z < 0 ? 20.0f : -20.0f, 0, 0});
    return root;
}

GameObject* Fish() {
    GameObject* root = GameObject::Create("Fish");
    root->tag = "Star";
    auto* trigger = root->AddComponent<BoxCollider>();
    trigger->SetSize({0.3f, 0.2f, 0.12f});
    trigger->SetCenter({0, 0.15f, 0});
    trigger->isTrigger = true;
    const MaterialPtr scales = Look("palette_fish", Color::FromBytes(120, 180, 235), 0.6f);
    Round("body", root, MeshPrimitives::UnitSphere(), {-0.03f, 0.15f, 0}, {0.22f, 0.12f, 0.06f}, scales);
    Round("tail", root, MeshPrimitives::UnitSphere(), {0.1f, 0.15f, 0}, {0.06f, 0.12f, 0.03f}, scales);
    return root;
}

GameObject* FinishFlag() {
    // The finish is the spot the flag stands on, a thin mat the cat walks onto,
    // and the pole and cloth themselves: triggers no bigger than what is drawn,
    // so the laser dot lies on the mat, the pole or the cloth and never on an
    // invisible column. "Ignore Raycast" keeps them out of the cat's climb, drop
    // and jump probes, as the course's own finish is.
    GameObject* root = GameObject::Create("Finish");
    root->layer = LayerMask::NameToLayer("Ignore Raycast");
    const auto zone = [root](const Vector3& centre, const Vector3& size) {
        auto* trigger = root->AddComponent<BoxCollider>();
        trigger->SetSize(size);
        trigger->SetCenter(centre);
        trigger->isTrigger = true;
    };
    constexpr float kSpotHeight = 0.04f; // the body of a cat standing on the floor reaches into it
    const Vector3 pole{0, 0.5f, 0}, poleSize{0.03f, 1.0f, 0.03f};
    const Vector3 cloth{0.18f, 0.85f, 0}, clothSize{0.34f, 0.22f, 0.01f};
    zone({0, kSpotHeight * 0.5f, 0}, {0.5f, kSpotHeight, 0.5f});
    zone(pole, poleSize);
    zone(cloth, clothSize);
    Part("spot", root, {0, 0.005f, 0}, {0.5f, 0.01f, 0.5f},
         Look("palette_finish_spot", Color::FromBytes(250, 214, 120), 0.05f), 0.004f);
    Round("pole", root, MeshPrimitives::UnitCylinder(), pole, poleSize,
          Look("palette_pole", Color::FromBytes(170, 160, 155), 0.5f));
    Part("flag", root, cloth, clothSize, Look("palette_flag", Color::FromBytes(236, 104, 106), 0.2f));
    // The builder's pointer grabs the flag anywhere in the box round the mat and
    // the cloth; the play scene removes this shape.
    GameObject* grip = Place("pick", root, {0, 0, 0}).Get();
    grip->layer = LayerMask::Default;
    auto* reach = grip->AddComponent<BoxCollider>();
    reach->SetSize({0.6f, 1.0f, 0.5f});
    reach->SetCenter({0.05f, 0.5f, 0});
    reach->isTrigger = true;
    grip->AddComponent<BuilderPickShape>();
    return root;
}

GameObject* CameraSetting() {
    // The pose of a camera: the importer keeps the template's tilt and takes only
    // the yaw from the level, so the marker looks down into the room as placed.
    GameObject* root = GameObject::Create("camera-setting");
    root->transform()->SetLocalEulerAngles({35, 0, 0});
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({0.24f, 0.18f, 0.3f});
    const MaterialPtr body = Look("palette_camera", Color::FromBytes(102, 70, 56), 0.4f);
    Part("body", root, {0, 0, -0.03f}, {0.22f, 0.16f, 0.22f}, body, 0.02f);
    Round("lens", root, MeshPrimitives::UnitCylinder(), {0, 0, 0.1f}, {0.1f, 0.08f, 0.1f},
          Look("palette_lens", Color::FromBytes(130, 190, 232), 0.8f))
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    return root;
}
} // namespace PaletteFurniture
