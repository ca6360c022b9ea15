/*
 * Builds the fixed room around self-made levels: solid floor, walls and rug, thin decoration laid
 * against them, and an unseen enclosure above the walls. Build makes the root, BuildShell hangs
 * the geometry under it using the header's dimensions, and a sun is added last. Sizes derive from
 * HalfWidth and the two heights, but the window's place and the small depth offsets are fixed
 * numbers.
 */
#include "content/build/TemplateRoom.h"
#include "content/Floorboards.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/room/RoomKit.h"
#include "engine/physics/BoxCollider.h"
#include <string>

namespace TemplateRoom {
namespace {

using RoomKit::Solid;

// A box only to look at.
GameObject* Deco(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                 MaterialPtr look) {
    return RoomKit::Deco(name, parent, centre, size, MeshPrimitives::UnitCube(), std::move(look));
}

void BuildShell(GameObject* room) {
    constexpr float h = HalfWidth;
    // Walls are 0.1 thick and centred 0.05 outside the inner edge, so they fill 3.0 to 3.1. A
    // length of 6.2 reaches 3.1 both ways and closes the corners.
    constexpr float w = 2.0f * HalfWidth + 0.2f; // wall length, corners overlapping
    MaterialPtr boards = Paint("floorboards", Color::FromBytes(182, 134, 94), 0.3f);
    boards->mainTexture = Floorboards(512, 8);
    boards->textureScale = {3, 3};
    // Centred half its thickness below zero, so the walking surface lies exactly at y = 0.
    Solid("Floor", room, {0, -0.05f, 0}, {w, 0.1f, w}, boards)->tag = "block";

    const MaterialPtr wall = Paint("wall", Color::FromBytes(238, 228, 210));
    const MaterialPtr accent = Paint("wall_accent", Color::FromBytes(200, 218, 210));
    Solid("WallBack", room, {0, WallHeight * 0.5f, h + 0.05f}, {w, WallHeight, 0.1f}, accent);
    Solid("WallFront", room, {0, WallHeight * 0.5f, -h - 0.05f}, {w, WallHeight, 0.1f}, wall);
    Solid("WallLeft", room, {-h - 0.05f, WallHeight * 0.5f, 0}, {0.1f, WallHeight, w}, wall);
    Solid("WallRight", room, {h + 0.05f, WallHeight * 0.5f, 0}, {0.1f, WallHeight, w}, wall);

    const MaterialPtr skirting = Paint("skirting", Color::FromBytes(250, 246, 238));
    Deco("SkirtingBack", room, {0, 0.05f, h - 0.01f}, {2 * h, 0.1f, 0.02f}, skirting);
    Deco("SkirtingFront", room, {0, 0.05f, -h + 0.01f}, {2 * h, 0.1f, 0.02f}, skirting);
    Deco("SkirtingLeft", room, {-h + 0.01f, 0.05f, 0}, {0.02f, 0.1f, 2 * h}, skirting);
    Deco("SkirtingRight", room, {h - 0.01f, 0.05f, 0}, {0.02f, 0.1f, 2 * h}, skirting);

    // The window in the back wall, with the afternoon behind it.
    const MaterialPtr frame = Paint("window_frame", Color::FromBytes(250, 248, 240), 0.4f);
    MaterialPtr sky = Paint("window_sky", Color::FromBytes(214, 236, 250));
    // Glowing in its own colour keeps the sky bright, although the sun doesn't light this side of
    // the wall.
    sky->emissiveColor = sky->baseColor;
    sky->emissiveIntensity = 1.1f;
    // Each layer's front stands 0.01 nearer the room than the last: frame 2.96, sky 2.95, bar
    // 2.94. Equal depths would flicker.
    Deco("WindowFrame", room, {0.6f, 1.5f, h - 0.02f}, {1.5f, 1.1f, 0.04f}, frame);
    Deco("WindowSky", room, {0.6f, 1.5f, h - 0.04f}, {1.36f, 0.96f, 0.02f}, sky);
    Deco("WindowBar", room, {0.6f, 1.5f, h - 0.05f}, {0.04f, 0.96f, 0.02f}, frame);
    Deco("WindowSill", room, {0.6f, 0.93f, h - 0.07f}, {1.6f, 0.04f, 0.14f}, frame);

    // Most of the floor is rug, so anything "High" placed in the room has "Floor" round it.
    Solid("Rug", room, {0, 0.002f, 0}, {2 * h - 0.8f, 0.004f, 2 * h - 0.8f},
          Paint("rug", Color::FromBytes(214, 190, 160), 0.05f))
        ->tag = "Floor";
    // Its top is at 0.002, under the rug's 0.004, and it is 0.2 wider, so a strip of 0.1 shows on
    // each side.
    Deco("RugBorder", room, {0, 0.001f, 0}, {2 * h - 0.6f, 0.002f, 2 * h - 0.6f},
         Paint("rug_border", Color::FromBytes(176, 120, 100), 0.05f));

    // Above the walls: invisible, passed by every pointer and laser ray.
    const float fence = FenceHeight - WallHeight;
    // The fence is 4.5 - 2.6 = 1.9 high and centred at 3.55, so it starts where the walls end.
    const float fenceY = WallHeight + fence * 0.5f;
    Place("FenceBack", room, {0, fenceY, h + 0.05f})
        .Scale({w, fence, 0.1f})
        .Layer("Ignore Raycast")
        .Add<BoxCollider>();
    Place("FenceFront", room, {0, fenceY, -h - 0.05f})
        .Scale({w, fence, 0.1f})
        .Layer("Ignore Raycast")
        .Add<BoxCollider>();
    Place("FenceLeft", room, {-h - 0.05f, fenceY, 0})
        .Scale({0.1f, fence, w})
        .Layer("Ignore Raycast")
        .Add<BoxCollider>();
    Place("FenceRight", room, {h + 0.05f, fenceY, 0})
        .Scale({0.1f, fence, w})
        .Layer("Ignore Raycast")
        .Add<BoxCollider>();
    // Half its thickness above FenceHeight, so the underside is exactly at 4.5 and meets the fence
    // tops without a gap.
    Place("Ceiling", room, {0, FenceHeight + 0.05f, 0})
        .Scale({w, 0.1f, w})
        .Layer("Ignore Raycast")
        .Add<BoxCollider>();
}

} // namespace

// The returned root holds the geometry; the sunlight call isn't given that root.
GameObject* Build() {
    GameObject* room = Place("Environment");
    BuildShell(room);
    RoomKit::Sunlight({52, -35, 0}, 1.15f, Color::FromBytes(255, 238, 214));
    return room;
}
} // namespace TemplateRoom
