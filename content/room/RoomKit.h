#pragma once
// The room kit: floor, walls, openings and furniture for level rooms (and the
// builder's palette), with the scene conventions of content/README.md built in,
// so a scene file reads as a short description of its room.
//
//   RoomKit::Room room = RoomKit::BuildRoom({.size = {6, 5}, .accent = RoomKit::Side::Back});
//   RoomKit::Window(room, RoomKit::Side::Left, 0.6f);
//   RoomKit::WallDoor(room, RoomKit::Side::Front, -1.2f);
//   RoomKit::Sofa(room, "Sofa", {0.3f, -1.95f});                  // back to the back wall
//   RoomKit::Table(room, "Table", {1.8f, 0.6f, 90}, {1.2f, 0.7f});  // "High": the cat climbs it
//   RoomKit::LowTable(room, "CoffeeTable", {0.3f, -0.6f}, {1.0f, 0.55f}); // the cat walks under
//   GameObject* box = RoomKit::LitterBox(room, "target", {-1.9f, 1.6f, 180});
//   RoomKit::Sunlight({48, 120, 0});
//
// Conventions every piece keeps:
// - A piece's root stands on the floor at its Spot (x, z), turned by the Spot's
//   yaw about +y (or on top of something, at the Spot's height); its local +z is its front (a sofa's seat
//   faces +z, a bowl has none). The root is named by the caller: a rule's object carries the name of the
//   field that references it ("target", "banTwo0").
// - The room's root ("Environment") is untagged, so a dot on the room never
//   counts as lying on the cat (whose root is tagged "block").
// - The floor is tagged "Floor" all over, where the climb and drop rays look,
//   and carries "FootGround": a 2 mm slab on top tagged "block", on the
//   "Ignore Raycast" layer, that the cat's foot rays plant the paws on and the
//   climb, drop and jump rays pass. Climbable tops carry one too.
// - Climbable pieces (Table, and Cabinet or Shelf with `climbable`) are one solid
//   box from the floor to the top tagged "High" (the climb reads its height from
//   that box's bounds); keep a metre of floor free in front of them.
// - Solid parts have box colliders and are baked into the navigation mesh; parts
//   only looked at (rugs, books, leaves, frames, curtains) have none. Tops raised
//   more than 0.3 m (LowTable, Chair) let the cat walk underneath.
// - Things a cat can take an interest in (bowls, litter box, beds, cushions,
//   toys, snack boxes) carry "Sight" on their own root: a trigger box on the
//   "Ignore Raycast" layer, because the cat's sight ray must meet the very object
//   it looks at. The laser lands on it, so it keeps to what is seen of the thing
//   (a box above or beside it holds the dot in the air); the cat's probes and the
//   navigation mesh pass it, and the cat can step into it. LevelStage::AddInterest
//   makes it one.
// - Moving parts (HingedDoor, Towel) are driven by an Animator with one bool
//   ("isOpen", "is_fall") and carry a kinematic body, so the navigation mesh,
//   baked once, does not take a closed door for a wall.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include <string>
#include <vector>

class GameObject;

namespace RoomKit {

// Where a piece stands: a floor point, a turn about +y in degrees, and the
// height of what it stands on (0: the floor; 0.8: on top of a 0.8 m shelf).
struct Spot {
    float x = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;
    float height = 0.0f;
};

// The four walls of a room: Back at -z, Front at +z, Left at -x, Right at +x.
enum class Side { Back, Front, Left, Right };

// A gap in a wall for a doorway, `along` the wall from the room's centre (world
// x for Back and Front, world z for Left and Right).
struct Doorway {
    Side side = Side::Back;
    float along = 0.0f;
    float width = 0.9f;
    float height = 2.1f;
};

struct RoomShape {
    Vector2 size{6.0f, 5.0f}; // inside, x by z, metres
    Vector3 centre{0, 0, 0};  // the floor's centre
    float wallHeight = 2.6f;
    Color floor = Color::FromBytes(186, 138, 98); // boards in this tone
    Color walls = Color::FromBytes(240, 232, 218);
    Color accentColour = Color::FromBytes(196, 214, 206);
    bool hasAccent = false;
    Side accent = Side::Back;      // the wall painted accentColour, when hasAccent
    std::vector<Side> open{};      // sides without a wall, where the room goes on
    std::vector<Side> invisible{}; // an unseen wall: stops the cat, lets the laser through ("SP2Wall")
    std::vector<Doorway> doorways{};
};

struct Room {
    GameObject* root = nullptr;  // "Environment" (untagged)
    GameObject* floor = nullptr; // "Floor"
    RoomShape shape;
    operator GameObject*() const { return root; }
    // The inner face of a wall: a point on it at `along` and `height`, and the
    // direction into the room.
    Vector3 OnWall(Side side, float along, float height) const;
    static Vector3 Inward(Side side);
};

// The floor, the walls (with their doorways) and the skirting.
Room BuildRoom(const RoomShape& shape, const std::string& name = "Environment");

// On the walls, all looks only.
GameObject* Window(const Room& room, Side side, float along, float width = 1.3f, float sill = 0.95f,
                   float height = 1.0f, Color curtains = Color::FromBytes(240, 178, 150));
GameObject* WallDoor(const Room& room, Side side, float along, Color paint = Color::FromBytes(250, 246, 238));
GameObject* WallPicture(const Room& room, Side side, float along, float height, Vector2 size,
                        Color picture = Color::FromBytes(250, 214, 150));

// A door that swings open in a doorway: the root is named by the caller and has
// the Animator with the bool "isOpen". `hinge` is the doorway's hinge-side
// bottom corner, the leaf closes along +x from it (turn with the Spot's yaw) and
// opens by `openDegrees` about the hinge.
GameObject* HingedDoor(GameObject* parent, const std::string& name, const Spot& hinge, float width = 0.9f,
                       float height = 2.1f, float openDegrees = -100.0f, bool glazed = true);

// Furniture.
GameObject* Sofa(GameObject* parent, const std::string& name, const Spot& at, float width = 1.9f,
                 Color fabric = Color::FromBytes(132, 160, 188));
GameObject* Armchair(GameObject* parent, const std::string& name, const Spot& at,
                     Color fabric = Color::FromBytes(214, 150, 120));
// "High": one solid box the cat climbs; top and legs drawn over it.
GameObject* Table(GameObject* parent, const std::string& name, const Spot& at, Vector2 top = {1.2f, 0.7f},
                  float height = 0.75f, Color wood = Color::FromBytes(196, 150, 104));
// A low table whose top is raised so the cat walks underneath.
GameObject* LowTable(GameObject* parent, const std::string& name, const Spot& at, Vector2 top = {1.0f, 0.55f},
                     float height = 0.45f, Color wood = Color::FromBytes(126, 88, 62));
GameObject* Chair(GameObject* parent, const std::string& name, const Spot& at,
                  Color wood = Color::FromBytes(196, 150, 104));
GameObject* Bed(GameObject* parent, const std::string& name, const Spot& at, Vector2 size = {1.46f, 2.0f},
                Color blanket = Color::FromBytes(132, 168, 196));
// A chest, sideboard or wardrobe: one solid box with doors drawn on its front.
GameObject* Cabinet(GameObject* parent, const std::string& name, const Spot& at, Vector3 size,
                    Color wood = Color::FromBytes(196, 150, 104), bool climbable = false);
GameObject* Bookshelf(GameObject* parent, const std::string& name, const Spot& at,
                      Vector3 size = {0.9f, 1.6f, 0.32f}, Color wood = Color::FromBytes(196, 150, 104),
                      bool climbable = false);
GameObject* Nightstand(GameObject* parent, const std::string& name, const Spot& at);
GameObject* FloorLamp(GameObject* parent, const std::string& name, const Spot& at);
GameObject* Plant(GameObject* parent, const std::string& name, const Spot& at, float height = 0.9f);
GameObject* Railing(GameObject* parent, const std::string& name, const Spot& at, float length,
                    float height = 1.0f);

// Lying on the floor, looks only.
GameObject* Rug(GameObject* parent, const std::string& name, const Spot& at, Vector2 size,
                Color colour = Color::FromBytes(240, 214, 196), bool round = false);

// Things a cat cares about; each root carries "Sight".
enum class BowlHolds { Water, Food, Nothing };
GameObject* Bowl(GameObject* parent, const std::string& name, const Spot& at,
                 BowlHolds holds = BowlHolds::Water, Color colour = Color::FromBytes(120, 176, 220));
GameObject* LitterBox(GameObject* parent, const std::string& name, const Spot& at);
// A flat cooling water mat, low enough to step onto.
GameObject* WaterBed(GameObject* parent, const std::string& name, const Spot& at,
                     Vector2 size = {0.7f, 0.5f});
// A round cat bed with a soft rim.
GameObject* CatBed(GameObject* parent, const std::string& name, const Spot& at, float diameter = 0.6f,
                   Color colour = Color::FromBytes(236, 160, 120));
GameObject* Cushion(GameObject* parent, const std::string& name, const Spot& at, float diameter = 0.6f,
                    Color colour = Color::FromBytes(252, 170, 112));
GameObject* SnackBox(GameObject* parent, const std::string& name, const Spot& at,
                     Color colour = Color::FromBytes(244, 128, 96));
GameObject* CardboardBox(GameObject* parent, const std::string& name, const Spot& at,
                         Vector3 size = {0.5f, 0.4f, 0.4f});
GameObject* Ball(GameObject* parent, const std::string& name, const Spot& at, float diameter = 0.12f,
                 Color colour = Color::FromBytes(226, 120, 150));
GameObject* Doll(GameObject* parent, const std::string& name, const Spot& at,
                 Color colour = Color::FromBytes(214, 170, 120));
// A towel hanging from `hangHeight` that drops to the floor: the root is on the
// floor under it (where a passing cat brushes it), with the Animator's "is_fall".
GameObject* Towel(GameObject* parent, const std::string& name, const Spot& at, float hangHeight = 0.8f,
                  Color colour = Color::FromBytes(250, 206, 120));

// Building blocks for one-off shapes. Solid: a box collider, baked into the
// navigation mesh. Deco: looks only. Both are sized by the object's scale.
GameObject* Solid(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                  MaterialPtr look, float roundness = 0.0f);
GameObject* Deco(const std::string& name, GameObject* parent, const Vector3& centre, const Vector3& size,
                 MeshPtr mesh, MaterialPtr look);
// A self-lit material (window sky, lamp shades).
MaterialPtr Glow(const std::string& name, Color colour, float intensity);
// "Sight" on `thing`'s root: a trigger of `size`, its bottom on the root.
void Seeable(GameObject* thing, const Vector3& size);
// A "block" slab on the "Ignore Raycast" layer whose top is at `top` (local).
GameObject* FootGround(GameObject* parent, const Vector3& top, Vector2 size);

// The sun in through the windows and the ambient light of a room.
void Sunlight(const Vector3& euler, float intensity = 1.1f, Color colour = Color::FromBytes(255, 236, 212));

} // namespace RoomKit
