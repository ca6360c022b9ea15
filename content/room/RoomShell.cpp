// The room's shell: floor, walls with their doorways, what hangs on the walls,
// the swinging door, the sun; and the building blocks every piece is made of.
#include "content/Floorboards.h"
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/room/RoomKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include <algorithm>
#include <memory>

namespace RoomKit {

namespace {
// Walls stand outside the inner size, so a 6 by 5 m room keeps its full 6 by 5 m clear and its
// floor grows to 6.2 by 5.2 m to carry them.
constexpr float kWallThickness = 0.1f;
constexpr float kSlab = 0.002f; // the foot ground's thickness

bool AlongX(Side side) {
    return side == Side::Back || side == Side::Front;
}

// Inner length of a wall and the world point at its middle, on the wall's axis.
float WallLength(const RoomShape& s, Side side) {
    // Back and Front run one thickness further at both ends and fill the corners; Left and Right
    // fit between them. A 6 by 5 m room gets lengths of 6.2 and 5, so the walls meet without
    // overlapping.
    return AlongX(side) ? s.size.x + 2 * kWallThickness : s.size.y;
}

// A box lying flat against a wall, `out` metres in front of its inner face.
GameObject* OnWallBox(const std::string& name, const Room& room, Side side, float along, float height,
                      Vector2 size, float depth, float out, MeshPtr mesh, MaterialPtr look) {
    // `out` is measured to the back of the box, hence the added half depth. A negative value sinks
    // the back into the wall: depth 0.04 with out -0.01 reaches from 1 cm inside the wall to 3 cm
    // in front of it.
    const Vector3 centre = room.OnWall(side, along, height) + Room::Inward(side) * (out + depth * 0.5f);
    const Vector3 scale = AlongX(side) ? Vector3(size.x, size.y, depth) : Vector3(depth, size.y, size.x);
    // OnWall answers in world space while the box is placed under the root, so the root's position
    // is taken off. This holds as long as the root is neither turned nor scaled, which is how
    // BuildRoom places it.
    return Deco(name, room.root, centre - room.root->transform()->position(), scale, std::move(mesh),
                std::move(look));
}

// Cuts the wall into full-height pieces between its doorways, then closes each gap above the door
// and frames it. Doorways on one wall are expected to lie within its length and not to overlap;
// nothing here checks it.
void BuildWall(const Room& room, Side side, MaterialPtr look, MaterialPtr skirting) {
    const RoomShape& s = room.shape;
    const float length = WallLength(s, side);
    const float h = s.wallHeight;
    // The wall's own axis: positions along it from -length/2 to +length/2.
    std::vector<Doorway> gaps;
    for (const Doorway& d : s.doorways)
        if (d.side == side) gaps.push_back(d);
    // The walk below takes each doorway's far edge as the start of the next piece, so the gaps
    // must come in order along the wall. Unsorted, a piece could run straight across another
    // doorway.
    std::sort(gaps.begin(), gaps.end(), [](const Doorway& a, const Doorway& b) { return a.along < b.along; });
    std::vector<std::pair<float, float>> spans;
    float from = -length * 0.5f;
    for (const Doorway& d : gaps) {
        spans.emplace_back(from, d.along - d.width * 0.5f);
        from = d.along + d.width * 0.5f;
    }
    // The rest after the last doorway, or the whole wall if there is none. A 6.2 m wall with a 0.9
    // m doorway at 0 gives -3.1 to -0.45 and 0.45 to 3.1.
    spans.emplace_back(from, length * 0.5f);

    const Vector3 inward = Room::Inward(side);
    // Floor level, in the root's space, half a thickness behind the inner face, so that the
    // finished face lands on the room's inner size. For the Back wall of a 5 m deep room, z is
    // -2.5 - 0.05 = -2.55.
    const Vector3 centreLine =
        room.OnWall(side, 0.0f, 0.0f) - inward * (kWallThickness * 0.5f) - room.root->transform()->position();
    const Vector3 axis = AlongX(side) ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
    // Swaps length and thickness for the side walls, so no piece needs turning and all stay
    // axis-aligned.
    auto sized = [&](float len, float tall, float thick) {
        return AlongX(side) ? Vector3(len, tall, thick) : Vector3(thick, tall, len);
    };
    const std::string wallName = std::string("Wall") + (side == Side::Back    ? "Back"
                                                        : side == Side::Front ? "Front"
                                                        : side == Side::Left  ? "Left"
                                                                              : "Right");
    for (size_t i = 0; i < spans.size(); ++i) {
        const float a = spans[i].first, b = spans[i].second;
        // Drops slivers, and the empty or negative spans left where a doorway reaches the wall's
        // end or touches the next one.
        if (b - a < 0.01f) continue;
        const Vector3 mid = centreLine + axis * ((a + b) * 0.5f);
        Solid(wallName, room.root, mid + Vector3(0, h * 0.5f, 0), sized(b - a, h, kWallThickness), look);
        // The back of the strip is flush with the wall's face and it stands 2 cm into the room. It
        // ends 1 cm short on both sides; the clamp keeps pieces between 1 and 2 cm long from
        // getting a negative size.
        Deco("Skirting", room.root, mid + Vector3(0, 0.05f, 0) + inward * (kWallThickness * 0.5f + 0.01f),
             sized(std::max(0.0f, b - a - 0.02f), 0.1f, 0.02f), MeshPrimitives::UnitCube(), skirting);
    }
    for (const Doorway& d : gaps) {
        const Vector3 mid = centreLine + axis * d.along;
        // The lintel fills from the door's top to the wall's top: with 2.6 and 2.1 m it is 0.5 m
        // tall, centred at 2.35. A doorway as tall as the wall gets none.
        if (h - d.height > 0.01f)
            Solid(wallName + "Lintel", room.root, mid + Vector3(0, (h + d.height) * 0.5f, 0),
                  sized(d.width, h - d.height, kWallThickness), look);
        // The doorway's frame, drawn round the gap.
        const MaterialPtr frame = Paint("door_frame", Color::FromBytes(250, 248, 240), 0.4f);
        // The 6 cm posts stand beside the gap, not in it: for a 0.9 m doorway their centres are
        // 0.48 from the middle, so their inner edges fall on 0.45 and the passage keeps its width.
        for (float edge : {-0.5f, 0.5f})
            Deco("DoorFrame", room.root,
                 mid + axis * (edge * (d.width + 0.06f)) + Vector3(0, d.height * 0.5f, 0),
                 sized(0.06f, d.height, kWallThickness + 0.03f), MeshPrimitives::UnitCube(), frame);
        // Rests on the posts and overhangs them by 3 cm at both ends: 1.08 m over posts that span
        // 1.02 m.
        Deco("DoorFrame", room.root, mid + Vector3(0, d.height + 0.03f, 0),
             sized(d.width + 0.18f, 0.06f, kWallThickness + 0.03f), MeshPrimitives::UnitCube(), frame);
    }
}
} // namespace

// Returns a world point, computed from `shape` alone. `along` grows towards +x or +z on both walls
// of a pair, so it is not mirrored for someone facing the opposite wall.
Vector3 Room::OnWall(Side side, float along, float height) const {
    const Vector3 c = shape.centre;
    // `size` is a floor plan: its y is the room's depth along z, not a height.
    const float hx = shape.size.x * 0.5f, hz = shape.size.y * 0.5f;
    switch (side) {
    case Side::Back:
        return {c.x + along, c.y + height, c.z - hz};
    case Side::Front:
        return {c.x + along, c.y + height, c.z + hz};
    case Side::Left:
        return {c.x - hx, c.y + height, c.z + along};
    default:
        return {c.x + hx, c.y + height, c.z + along};
    }
}

// Unit vectors, so callers can multiply them by a distance in metres; negated, they lead into the
// wall.
Vector3 Room::Inward(Side side) {
    switch (side) {
    case Side::Back:
        return {0, 0, 1};
    case Side::Front:
        return {0, 0, -1};
    case Side::Left:
        return {1, 0, 0};
    default:
        return {-1, 0, 0};
    }
}

// The returned object is scaled to `size`, and anything parented to it would be stretched with it.
// Hang further parts on the unscaled parent instead, as HingedDoor does.
GameObject* Solid(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                  MaterialPtr look, float roundness) {
    GameObject* go = Place(name, parent, centre).Scale(size).Get();
    go->AddComponent<BoxCollider>();
    // A null look leaves a collider that is not drawn.
    if (look) ShowBox(go, std::move(look), roundness);
    return go;
}

GameObject* Deco(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                 MeshPtr mesh, MaterialPtr look) {
    GameObject* go = Place(name, parent, centre).Scale(size).Get();
    // Since the scale is the size in metres, the mesh has to be one unit across.
    ShowMesh(go, std::move(mesh), std::move(look));
    return go;
}

MaterialPtr Glow(const std::string& name, Color colour, float intensity) {
    MaterialPtr m = Paint(name, colour);
    m->emissiveColor = colour;
    m->emissiveIntensity = intensity;
    return m;
}

// A null `thing` is quietly ignored.
void Seeable(GameObject* thing, const Vector3& size) {
    if (!thing) return;
    auto* sight = thing->AddComponent<BoxCollider>();
    sight->isTrigger = true;
    sight->SetSize(size);
    // Lifted by half its height so the box starts at the root's origin: a 0.1 m tall box is
    // centred at 0.05. Size and centre are in the root's own units, so they are metres only on an
    // unscaled root.
    sight->SetCenter({0, size.y * 0.5f, 0});
    // The layer belongs to the whole object, not just the trigger, so a solid collider on the same
    // root would drop out of ordinary raycasts too. Keep solid parts on children.
    thing->layer = LayerMask::NameToLayer("Ignore Raycast");
}

// `top` is the middle of the upper surface; the slab hangs below it. It gets a collider but no
// mesh, so it stays unseen.
GameObject* FootGround(GameObject* parent, const Vector3& top, Vector2 size) {
    GameObject* slab = Place("FootGround", parent, top - Vector3(0, kSlab * 0.5f, 0))
                           .Scale({size.x, kSlab, size.y})
                           .Tag("block")
                           .Layer("Ignore Raycast")
                           .Get();
    slab->AddComponent<BoxCollider>();
    return slab;
}

Room BuildRoom(const RoomShape& shape, const std::string& name) {
    Room room;
    // Shape and root have to be set before any wall is built, because OnWall, BuildWall and
    // OnWallBox read them from the room.
    room.shape = shape;
    room.root = Place(name, nullptr, shape.centre);
    const Vector2 outer = shape.size + Vector2(2 * kWallThickness, 2 * kWallThickness);

    MaterialPtr boards = Paint("floorboards", shape.floor, 0.3f);
    boards->mainTexture = Floorboards(512, 8);
    // One texture repeat per 2 m of floor, 3.1 by 2.6 for a 6.2 by 5.2 m floor, so boards look
    // equally wide in rooms of different sizes.
    boards->textureScale = {outer.x * 0.5f, outer.y * 0.5f};
    // The visible floor lies just under the foot ground, whose top is y = 0.
    room.floor = Solid("Floor", room.root, {0, -0.05f - kSlab, 0}, {outer.x, 0.1f, outer.y}, boards);
    room.floor->tag = "Floor";
    // Fills the 2 mm between the visible floor's top at -0.002 and y = 0. It hangs on the root
    // because the floor object is scaled.
    FootGround(room.root, {0, 0, 0}, outer);

    const MaterialPtr wall = Paint("wall", shape.walls);
    const MaterialPtr accent = Paint("wall_accent", shape.accentColour);
    const MaterialPtr skirting = Paint("skirting", Color::FromBytes(250, 246, 238));
    for (Side side : {Side::Back, Side::Left, Side::Right, Side::Front}) {
        auto has = [side](const std::vector<Side>& sides) {
            return std::find(sides.begin(), sides.end(), side) != sides.end();
        };
        // Open is tested before invisible, so a side in both lists gets nothing. Doorways listed
        // for an open or invisible side have no effect.
        if (has(shape.open)) continue;
        if (has(shape.invisible)) {
            // Keeps the cat in, lets the laser through.
            const Vector3 inward = Room::Inward(side);
            // Same placing as a real wall, half a thickness behind the inner face, but only from
            // the floor up to 1 m.
            const Vector3 at = room.OnWall(side, 0, 0.5f) - inward * (kWallThickness * 0.5f) - shape.centre;
            const float len = WallLength(shape, side);
            Place("OpenSide", room.root, at)
                .Scale(AlongX(side) ? Vector3(len, 1.0f, kWallThickness) : Vector3(kWallThickness, 1.0f, len))
                .Layer("SP2Wall")
                .Add<BoxCollider>();
            continue;
        }
        BuildWall(room, side, shape.hasAccent && shape.accent == side ? accent : wall, skirting);
    }
    return room;
}

GameObject* Window(const Room& room, Side side, float along, float width, float sill, float height,
                   Color curtains) {
    // `sill` is the window's lower edge while OnWallBox wants the middle: 0.95 with a height of 1
    // gives 1.45. The wall is not cut; the window is layered on its face.
    const float mid = sill + height * 0.5f;
    const MaterialPtr frame = Paint("window_frame", Color::FromBytes(250, 248, 240), 0.4f);
    GameObject* window = OnWallBox("WindowFrame", room, side, along, mid, {width, height}, 0.04f, -0.01f,
                                   MeshPrimitives::UnitCube(), frame);
    OnWallBox("WindowSky", room, side, along, mid, {width - 0.14f, height - 0.14f}, 0.02f, 0.01f,
              MeshPrimitives::UnitCube(), Glow("sky", Color::FromBytes(214, 236, 250), 1.1f));
    OnWallBox("WindowBar", room, side, along, mid, {0.04f, height - 0.14f}, 0.02f, 0.02f,
              MeshPrimitives::UnitCube(), frame);
    // The board's top is level with the window's lower edge.
    OnWallBox("WindowSill", room, side, along, sill - 0.02f, {width + 0.12f, 0.04f}, 0.1f, 0.0f,
              MeshPrimitives::UnitCube(), frame);
    const MaterialPtr cloth = Paint("curtain", curtains, 0.05f);
    const float tall = height + 0.3f;
    // The curtains reach 15 cm above and below the window: 2.1 down to 0.8 with the defaults. Each
    // is centred 12 cm outside the edge and 34 cm wide, covering 5 cm of the window and needing 29
    // cm of wall beside it.
    for (float edge : {-1.0f, 1.0f})
        OnWallBox("Curtain", room, side, along + edge * (width * 0.5f + 0.12f),
                  sill + height + 0.15f - tall * 0.5f, {0.34f, tall}, 0.05f, 0.06f,
                  MeshPrimitives::RoundedUnitBox({0.34f, tall, 0.05f}, 0.02f), cloth);
    return window;
}

// A closed door drawn on an unbroken wall, with no gap behind it. For a passage, give the shape a
// Doorway.
GameObject* WallDoor(const Room& room, Side side, float along, Color paint) {
    GameObject* door = OnWallBox("Door", room, side, along, 1.0f, {0.9f, 2.0f}, 0.04f, -0.015f,
                                 MeshPrimitives::UnitCube(), Paint("door", paint, 0.3f));
    OnWallBox("DoorPanel", room, side, along, 1.35f, {0.66f, 0.8f}, 0.02f, 0.015f, MeshPrimitives::UnitCube(),
              Paint("door_panel", Color::FromBytes(236, 228, 214), 0.3f));
    // The knob sits towards lower x or z whichever wall the door is on, 10 cm in from the leaf's
    // edge.
    OnWallBox("DoorKnob", room, side, along - 0.35f, 0.95f, {0.06f, 0.06f}, 0.06f, 0.0f,
              MeshPrimitives::UnitSphere(), Paint("door_knob", Color::FromBytes(214, 170, 90), 0.6f));
    return door;
}

GameObject* WallPicture(const Room& room, Side side, float along, float height, Vector2 size, Color picture) {
    GameObject* frame =
        OnWallBox("PictureFrame", room, side, along, height, size, 0.03f, -0.005f, MeshPrimitives::UnitCube(),
                  Paint("picture_frame", Color::FromBytes(122, 86, 60)));
    // Leaves a 5 cm border of frame all round, so `size` must be more than 0.1 m both ways.
    OnWallBox("Picture", room, side, along, height, size - Vector2(0.1f, 0.1f), 0.02f, 0.015f,
              MeshPrimitives::UnitCube(), Paint("picture", picture));
    return frame;
}

GameObject* HingedDoor(GameObject* parent, const std::string& name, const Spot& hinge, float width,
                       float height, float openDegrees, bool glazed) {
    GameObject* door = Place(name, parent, {hinge.x, 0, hinge.z}).Euler({0, hinge.yaw, 0}).Get();
    // A separate pivot between root and leaf: the animation turns only this, and the root keeps
    // the yaw from the Spot.
    Transform* swing = Place("hinge", door).transform();
    // Shifted by half its width so that its edge, not its middle, lies on the pivot. This object
    // only collides; the visible parts hang on the unscaled pivot and swing along with it.
    GameObject* leaf = Place("leaf", swing->gameObject(), {width * 0.5f, height * 0.5f, 0})
                           .Scale({width, height, 0.05f})
                           .Get();
    leaf->AddComponent<BoxCollider>();
    // Moves: kept out of the navigation mesh, which is baked once.
    leaf->AddComponent<Rigidbody>()->isKinematic = true;
    const MaterialPtr frame = Paint("door_leaf", Color::FromBytes(250, 248, 240), 0.4f);
    GameObject* look = swing->gameObject();
    const float bar = 0.07f;
    Deco("LeafLeft", look, {bar * 0.5f, height * 0.5f, 0}, {bar, height, 0.05f}, MeshPrimitives::UnitCube(),
         frame);
    Deco("LeafRight", look, {width - bar * 0.5f, height * 0.5f, 0}, {bar, height, 0.05f},
         MeshPrimitives::UnitCube(), frame);
    Deco("LeafTop", look, {width * 0.5f, height - bar * 0.5f, 0}, {width, bar, 0.05f},
         MeshPrimitives::UnitCube(), frame);
    Deco("LeafBottom", look, {width * 0.5f, 0.1f, 0}, {width, 0.2f, 0.05f}, MeshPrimitives::UnitCube(),
         frame);
    Deco("LeafMiddle", look, {width * 0.5f, height * 0.5f, 0}, {width, bar * 0.7f, 0.05f},
         MeshPrimitives::UnitCube(), frame);
    MaterialPtr pane = Paint("door_glass", Color(0.78f, 0.9f, 0.98f, glazed ? 0.35f : 1.0f), 0.9f);
    // The pane's 0.35 alpha needs the transparent mode; an unglazed door keeps the same tint at
    // full opacity.
    if (glazed) pane->renderMode = Material::RenderMode::Transparent;
    Deco("Pane", look, {width * 0.5f, height * 0.5f + 0.05f, 0}, {width - 2 * bar, height - 0.3f, 0.02f},
         MeshPrimitives::UnitCube(), pane)
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    Deco("Handle", look, {width - 0.13f, 1.0f, 0.05f}, {0.04f, 0.16f, 0.04f}, MeshPrimitives::UnitCube(),
         Paint("door_handle", Color::FromBytes(190, 190, 196), 0.7f));

    auto* animator = door->AddComponent<Animator>();
    auto controller = std::make_unique<PropertyController>("isOpen", 0.9f);
    // Angles are relative to the root, so closed is 0 whatever the door's yaw, and a negative
    // `openDegrees` swings it the other way. The Animator sits on the returned root, where callers
    // set "isOpen".
    controller->LocalRotation(swing, {0, 0, 0}, {0, openDegrees, 0});
    animator->SetController(std::move(controller));
    return door;
}

// Adds a new light on each call and overwrites the global ambient and shadow settings, so call it
// once per scene, not once per room. Only the light follows the arguments; the ambient colours are
// fixed.
void Sunlight(const Vector3& euler, float intensity, Color colour) {
    auto* light = Place("Sun").Euler(euler).Add<Light>();
    light->color = colour;
    light->intensity = intensity;
    RenderSettings::ambientSkyColor = Color::FromBytes(160, 164, 182);
    RenderSettings::ambientGroundColor = Color::FromBytes(136, 108, 86);
    RenderSettings::shadowStrength = 0.7f;
}

} // namespace RoomKit
