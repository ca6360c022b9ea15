#include "content/level/Feeder.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"

Feeder MakeFeeder(GameObject* parent, const RoomKit::Spot& at) {
    Feeder feeder;
    feeder.root = Place("feeder", parent, {at.x, at.height, at.z}).Euler({0, at.yaw, 0}).Get();
    GameObject* root = feeder.root;
    // "Sight" fits the bowl: the laser lands on the trigger, so a box up the
    // machine's height held the dot in the air above the bowl and a cat led there
    // stopped short. The machine is solid and takes the dot itself.
    RoomKit::Seeable(root, {0.24f, 0.07f, 0.24f});
    const MaterialPtr shell = Paint("feeder_shell", Color::FromBytes(244, 244, 240), 0.5f);
    const MaterialPtr trim = Paint("feeder_trim", Color::FromBytes(120, 190, 200), 0.4f);
    // The machine stands behind the bowl: a hopper with a window onto the kibble.
    RoomKit::Solid("Machine", root, {0, 0.22f, -0.28f}, {0.3f, 0.44f, 0.24f}, shell, 0.04f);
    RoomKit::Deco("Lid", root, {0, 0.46f, -0.28f}, {0.32f, 0.04f, 0.26f}, MeshPrimitives::UnitCube(), trim);
    RoomKit::Deco("Window", root, {0, 0.28f, -0.155f}, {0.18f, 0.14f, 0.01f}, MeshPrimitives::UnitCube(),
                  Paint("feeder_window", Color::FromBytes(200, 150, 100), 0.8f));
    RoomKit::Deco("Spout", root, {0, 0.12f, -0.13f}, {0.08f, 0.05f, 0.1f}, MeshPrimitives::UnitCube(), trim);
    RoomKit::Deco("Bowl", root, {0, 0.03f, 0}, {0.22f, 0.06f, 0.22f}, MeshPrimitives::UnitCylinder(), trim);
    feeder.food = Place("food", root, {0, 0.062f, 0}).Get();
    RoomKit::Deco("Kibble", feeder.food, {0, 0, 0}, {0.17f, 0.02f, 0.17f}, MeshPrimitives::UnitSphere(),
                  Paint("kibble", Color::FromBytes(176, 112, 60), 0.2f));
    feeder.food->SetActive(false);
    return feeder;
}
