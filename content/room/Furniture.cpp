// The big pieces: seats, tables, beds, cabinets, shelves, lamps, plants, rails.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/room/RoomKit.h"
#include "engine/physics/Physics.h"
#include <algorithm>

namespace RoomKit {

namespace {
// Gives a piece its root: the origin lies at the base, so the builders below place their parts
// from y = 0 upwards. Backs and headboards are towards local -z and cabinet fronts towards +z,
// which is what the yaw turns.
GameObject* Piece(GameObject* parent, const std::string& name, const Spot& at) {
    return Place(name, parent, {at.x, at.height, at.z}).Euler({0, at.yaw, 0}).Get();
}

// Scales the colour and keeps its alpha. Nothing is clamped, so `by` should stay between 0 and 1.
Color Darker(Color c, float by) {
    return Color(c.r * by, c.g * by, c.b * by, c.a);
}

// Four legs under a top of `top` at `height`, inset by `inset`.
void Legs(GameObject* piece, Vector2 top, float height, float inset, float thick, MaterialPtr look,
          bool solid) {
    // The inset runs from the top's edge to the leg's centre: 0.07 with legs 0.06 thick leaves
    // 0.04 free outside them. `height` is the leg's own length, so callers take off the thickness
    // of the top first.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vector3 at(sx * (top.x * 0.5f - inset), height * 0.5f, sz * (top.y * 0.5f - inset));
            const Vector3 size(thick, height, thick);
            // Solid legs are for pieces that are open underneath; a table with a climbable body
            // already blocks that space.
            if (solid)
                Solid("Leg", piece, at, size, look, 0.01f);
            else
                Deco("Leg", piece, at, size, MeshPrimitives::RoundedUnitBox(size, 0.01f), look);
        }
}

// A climbable body: one solid box from the floor to the top, tagged "High",
// with the foot ground on it. `visible` false leaves the drawing to parts over it.
GameObject* ClimbableBody(GameObject* piece, Vector3 size, MaterialPtr look, bool visible) {
    GameObject* body = Solid("Body", piece, {0, size.y * 0.5f, 0}, size, look, 0.02f);
    body->tag = "High";
    if (!visible) body->GetComponent<MeshRenderer>()->SetEnabled(false); // its bounds still give the height
    // Lies 2 mm above the box, over its whole top, and is a child of the piece rather than of the
    // body.
    FootGround(piece, {0, size.y + 0.002f, 0}, {size.x, size.z});
    return body;
}
// The box of a cabinet or shelf: solid, or climbable.
void CaseBody(GameObject* piece, Vector3 size, MaterialPtr look, bool climbable) {
    if (climbable)
        ClimbableBody(piece, size, std::move(look), true);
    else
        Solid("Body", piece, {0, size.y * 0.5f, 0}, size, std::move(look), 0.02f);
}
} // namespace

GameObject* Sofa(GameObject* parent, const std::string& name, const Spot& at, float width, Color fabric) {
    GameObject* sofa = Piece(parent, name, at);
    const MaterialPtr cover = Paint("sofa", fabric, 0.08f);
    const MaterialPtr deep = Paint("sofa_shade", Darker(fabric, 0.86f), 0.08f);
    const float depth = 0.88f;
    Solid("Base", sofa, {0, 0.19f, 0}, {width, 0.34f, depth}, deep, 0.05f);
    Solid("Back", sofa, {0, 0.6f, -depth * 0.5f + 0.11f}, {width, 0.5f, 0.22f}, cover, 0.07f);
    for (float side : {-1.0f, 1.0f})
        Solid("Arm", sofa, {side * (width * 0.5f - 0.1f), 0.5f, 0.02f}, {0.2f, 0.32f, depth - 0.04f}, cover,
              0.07f);
    // The 0.4 taken off is the two arms. A width of 1.8 gives two seats of 0.7, centred at -0.35
    // and 0.35; at 1.4 or less there is one seat in the middle.
    const int seats = width > 1.4f ? 2 : 1;
    const float seatWidth = (width - 0.4f) / static_cast<float>(seats);
    for (int i = 0; i < seats; ++i) {
        const float x = -width * 0.5f + 0.2f + seatWidth * (static_cast<float>(i) + 0.5f);
        // Two centimetres narrower than its share, so that neighbouring cushions show a seam.
        const Vector3 seat(seatWidth - 0.02f, 0.14f, depth - 0.28f);
        Deco("Seat", sofa, {x, 0.42f, 0.1f}, seat, MeshPrimitives::RoundedUnitBox(seat, 0.05f), cover);
        const Vector3 pillow(seatWidth - 0.1f, 0.36f, 0.14f);
        Deco("BackCushion", sofa, {x, 0.66f, -depth * 0.5f + 0.28f}, pillow,
             MeshPrimitives::RoundedUnitBox(pillow, 0.06f), cover);
    }
    // Only a front pair is drawn, in the 2 cm left open under the base.
    for (float side : {-1.0f, 1.0f})
        Deco("Foot", sofa, {side * (width * 0.5f - 0.12f), 0.01f, 0.3f}, {0.05f, 0.04f, 0.05f},
             MeshPrimitives::UnitCylinder(), Paint("sofa_foot", Color::FromBytes(90, 64, 46)));
    return sofa;
}

GameObject* Armchair(GameObject* parent, const std::string& name, const Spot& at, Color fabric) {
    // At 0.95 wide the sofa comes out with a single seat of 0.55.
    return Sofa(parent, name, at, 0.95f, fabric);
}

GameObject* Table(GameObject* parent, const std::string& name, const Spot& at, Vector2 top, float height,
                  Color wood) {
    GameObject* table = Piece(parent, name, at);
    const MaterialPtr look = Paint("table", wood, 0.4f);
    // This undrawn box fills the table from floor to top, so nothing passes beneath it although
    // the drawn legs suggest open space.
    ClimbableBody(table, {top.x, height, top.y}, look, false);
    const Vector3 board(top.x, 0.05f, top.y);
    // Centred half its thickness below `height`, which puts the drawn surface level with the top
    // of the body.
    Deco("Top", table, {0, height - 0.025f, 0}, board, MeshPrimitives::RoundedUnitBox(board, 0.015f), look);
    Legs(table, top, height - 0.05f, 0.07f, 0.06f, Paint("table_legs", Darker(wood, 0.85f), 0.4f), false);
    return table;
}

// Unlike Table it has no body: the top and the legs each block on their own, the space between
// them stays open, and nothing is tagged "High".
GameObject* LowTable(GameObject* parent, const std::string& name, const Spot& at, Vector2 top, float height,
                     Color wood) {
    GameObject* table = Piece(parent, name, at);
    const MaterialPtr look = Paint("low_table", wood, 0.45f);
    Solid("Top", table, {0, height - 0.02f, 0}, {top.x, 0.04f, top.y}, look, 0.012f);
    Legs(table, top, height - 0.04f, 0.05f, 0.04f, look, true);
    return table;
}

GameObject* Chair(GameObject* parent, const std::string& name, const Spot& at, Color wood) {
    GameObject* chair = Piece(parent, name, at);
    const MaterialPtr look = Paint("chair", wood, 0.35f);
    const Vector2 seat(0.44f, 0.42f);
    // The seat spans 0.43 to 0.47, hence the leg length of 0.43 below; change them together.
    Solid("Seat", chair, {0, 0.45f, 0}, {seat.x, 0.04f, seat.y}, look, 0.01f);
    Solid("Back", chair, {0, 0.72f, -seat.y * 0.5f + 0.02f}, {seat.x, 0.4f, 0.04f}, look, 0.01f);
    Legs(chair, seat, 0.43f, 0.03f, 0.035f, look, true);
    return chair;
}

GameObject* Bed(GameObject* parent, const std::string& name, const Spot& at, Vector2 size, Color blanket) {
    GameObject* bed = Piece(parent, name, at);
    const MaterialPtr walnut = Paint("walnut", Color::FromBytes(126, 88, 62), 0.4f);
    const MaterialPtr linen = Paint("linen", Color::FromBytes(248, 246, 240), 0.1f);
    Solid("BedFrame", bed, {0, 0.18f, 0}, {size.x, 0.36f, size.y}, walnut, 0.03f);
    Solid("Headboard", bed, {0, 0.55f, -size.y * 0.5f + 0.01f}, {size.x + 0.04f, 1.1f, 0.08f}, walnut, 0.03f);
    // Its underside at 0.35 sinks 1 cm into the frame, whose top is at 0.36.
    const Vector3 mattress(size.x - 0.08f, 0.16f, size.y - 0.1f);
    Deco("Mattress", bed, {0, 0.43f, -0.02f}, mattress, MeshPrimitives::RoundedUnitBox(mattress, 0.06f),
         linen);
    // Covers the foot end, from 0.1 of the length above the middle down to the edge, and hangs 3
    // cm over the mattress on both sides.
    const Vector3 cover(size.x - 0.02f, 0.06f, size.y * 0.6f);
    Deco("Blanket", bed, {0, 0.52f, size.y * 0.2f}, cover, MeshPrimitives::RoundedUnitBox(cover, 0.03f),
         Paint("blanket", blanket, 0.08f));
    // A bed 1.0 wide gets a pillow of 0.7, and from 1.2 upwards it stays at 0.9. The width has to
    // exceed 0.3 for the pillow to have any size.
    const Vector3 pillow(std::min(0.9f, size.x - 0.3f), 0.13f, 0.38f);
    Deco("Pillow", bed, {0, 0.57f, -size.y * 0.5f + 0.33f}, pillow,
         MeshPrimitives::RoundedUnitBox(pillow, 0.06f), linen);
    return bed;
}

GameObject* Cabinet(GameObject* parent, const std::string& name, const Spot& at, Vector3 size, Color wood,
                    bool climbable) {
    GameObject* cabinet = Piece(parent, name, at);
    CaseBody(cabinet, size, Paint("cabinet", wood, 0.35f), climbable);
    const MaterialPtr dark = Paint("cabinet_trim", Darker(wood, 0.65f), 0.4f);
    // The seam is 0.01 thick, so a centre 6 mm out leaves its back 1 mm clear of the front and the
    // two surfaces do not flicker.
    const float front = size.z * 0.5f + 0.006f;
    Deco("Seam", cabinet, {0, size.y * 0.5f, front}, {0.012f, size.y - 0.1f, 0.01f},
         MeshPrimitives::UnitCube(), dark);
    for (float side : {-1.0f, 1.0f})
        Deco("Knob", cabinet, {side * 0.06f, size.y * 0.5f, front + 0.01f}, {0.03f, 0.03f, 0.03f},
             MeshPrimitives::UnitSphere(), dark);
    return cabinet;
}

// The case is one closed box; shelves and books are thin slabs layered on its front, which makes
// the depth an illusion.
GameObject* Bookshelf(GameObject* parent, const std::string& name, const Spot& at, Vector3 size, Color wood,
                      bool climbable) {
    GameObject* shelf = Piece(parent, name, at);
    CaseBody(shelf, size, Paint("bookshelf", wood, 0.35f), climbable);
    const Color bookColours[] = {Color::FromBytes(232, 112, 96),  Color::FromBytes(96, 150, 186),
                                 Color::FromBytes(244, 196, 96),  Color::FromBytes(126, 176, 130),
                                 Color::FromBytes(186, 140, 200), Color::FromBytes(240, 232, 218)};
    // A height of 1.8 gives 4 rows of 0.45. The minimum of one keeps the division below valid for
    // a case lower than 0.38.
    const int rows = std::max(1, static_cast<int>(size.y / 0.38f));
    const float rowHeight = size.y / static_cast<float>(rows);
    const MaterialPtr inside = Paint("shelf_inside", Darker(wood, 0.7f), 0.2f);
    // Runs on from row to row, so the sizes and colours do not restart in each one.
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        const float floorY = rowHeight * static_cast<float>(r) + 0.03f;
        // Each dark panel stops 3 cm short of its row's top and bottom; the 6 cm of case left
        // between two panels reads as a shelf board.
        Deco("ShelfBack", shelf, {0, floorY + rowHeight * 0.5f - 0.03f, size.z * 0.5f + 0.004f},
             {size.x - 0.08f, rowHeight - 0.06f, 0.004f}, MeshPrimitives::UnitCube(), inside);
        float x = -size.x * 0.5f + 0.08f;
        // The limit applies to a book's left edge. The widest is 0.05, so the last one still ends
        // at least 0.07 from the side.
        while (x < size.x * 0.5f - 0.12f) {
            // Heights cycle through 0.18, 0.22 and 0.26, cut to leave 0.1 free in a low row.
            const float h = std::min(rowHeight - 0.1f, 0.18f + 0.04f * static_cast<float>(n % 3));
            const float w = 0.04f + 0.01f * static_cast<float>(n % 2);
            Deco("Book", shelf, {x + w * 0.5f, floorY + h * 0.5f, size.z * 0.5f + 0.012f}, {w, h, 0.012f},
                 MeshPrimitives::UnitCube(), Paint("book", bookColours[n % 6]));
            // Leaves a wider gap after every fourth book. The step is positive each time, so the
            // loop ends.
            x += w + 0.008f + (n % 4 == 3 ? 0.06f : 0.0f);
            ++n;
        }
    }
    return shelf;
}

GameObject* Nightstand(GameObject* parent, const std::string& name, const Spot& at) {
    GameObject* stand = Cabinet(parent, name, at, {0.48f, 0.52f, 0.44f}, Color::FromBytes(196, 150, 104));
    // Stands on the cabinet's top at 0.52, so this height and the shade's must follow if the
    // cabinet's size changes.
    Deco("LampFoot", stand, {0, 0.6f, 0}, {0.1f, 0.16f, 0.1f}, MeshPrimitives::UnitCylinder(),
         Paint("lamp_foot", Color::FromBytes(236, 226, 210)));
    Deco("LampShade", stand, {0, 0.76f, 0}, {0.26f, 0.18f, 0.26f}, MeshPrimitives::UnitCylinder(),
         Glow("lamp_shade", Color::FromBytes(255, 222, 170), 0.9f));
    return stand;
}

GameObject* FloorLamp(GameObject* parent, const std::string& name, const Spot& at) {
    GameObject* lamp = Piece(parent, name, at);
    const MaterialPtr metal = Paint("lamp_metal", Color::FromBytes(70, 66, 64), 0.6f);
    // Passed without a material because the round foot is drawn separately. It is the lamp's only
    // solid part; the pole and shade are decoration.
    Solid("Foot", lamp, {0, 0.02f, 0}, {0.3f, 0.04f, 0.3f}, nullptr);
    Deco("FootLook", lamp, {0, 0.02f, 0}, {0.3f, 0.04f, 0.3f}, MeshPrimitives::UnitCylinder(), metal);
    Deco("Pole", lamp, {0, 0.8f, 0}, {0.03f, 1.55f, 0.03f}, MeshPrimitives::UnitCylinder(), metal);
    Deco("Shade", lamp, {0, 1.6f, 0}, {0.4f, 0.3f, 0.4f}, MeshPrimitives::Cone(0.5f, 1.0f),
         Glow("lamp_shade", Color::FromBytes(255, 226, 176), 0.8f));
    return lamp;
}

GameObject* Plant(GameObject* parent, const std::string& name, const Spot& at, float height) {
    GameObject* plant = Piece(parent, name, at);
    // The pot widens with the plant: a height of 1.0 gives 0.35, and the cap of 0.4 is reached at
    // about 1.33.
    const float pot = std::min(0.4f, 0.2f + height * 0.15f);
    const float potHeight = pot * 1.05f;
    Solid("Pot", plant, {0, potHeight * 0.5f, 0}, {pot, potHeight, pot}, nullptr);
    Deco("PotLook", plant, {0, potHeight * 0.5f, 0}, {pot, potHeight, pot}, MeshPrimitives::UnitCylinder(),
         Paint("pot", Color::FromBytes(210, 120, 90)));
    const MaterialPtr leaves = Paint("leaves", Color::FromBytes(104, 166, 104), 0.2f);
    // What remains above the pot has to be positive, which needs a plant taller than about 0.25.
    const float crown = height - potHeight;
    Deco("Leaves", plant, {0, potHeight + crown * 0.5f, 0}, {crown * 0.7f, crown, crown * 0.7f},
         MeshPrimitives::UnitSphere(), leaves);
    // A smaller, lighter ball set off to one side breaks up the round outline; it stays below the
    // plant's full height.
    Deco("LeavesSide", plant, {crown * 0.2f, potHeight + crown * 0.35f, crown * 0.1f},
         {crown * 0.5f, crown * 0.6f, crown * 0.5f}, MeshPrimitives::UnitSphere(),
         Paint("leaves_light", Color::FromBytes(132, 188, 118), 0.2f));
    return plant;
}

GameObject* Railing(GameObject* parent, const std::string& name, const Spot& at, float length, float height) {
    GameObject* rail = Piece(parent, name, at);
    const MaterialPtr metal = Paint("railing", Color::FromBytes(90, 96, 104), 0.6f);
    // One box over the full length does the blocking, so the gaps between the drawn posts let
    // nothing through.
    Solid("Guard", rail, {0, height * 0.5f, 0}, {length, height, 0.05f}, nullptr);
    Deco("TopRail", rail, {0, height, 0}, {length, 0.05f, 0.07f},
         MeshPrimitives::RoundedUnitBox({length, 0.05f, 0.07f}, 0.02f), metal);
    // Counts the gaps, not the posts: a length of 2.0 gives 14 gaps and, as the loop includes both
    // ends, 15 posts. The minimum of 2 keeps the division valid on a very short rail.
    const int posts = std::max(2, static_cast<int>(length / 0.14f));
    for (int i = 0; i <= posts; ++i) {
        const float x = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts);
        Deco("Post", rail, {x, height * 0.5f, 0}, {0.025f, height, 0.025f}, MeshPrimitives::UnitCube(),
             metal);
    }
    return rail;
}

GameObject* Rug(GameObject* parent, const std::string& name, const Spot& at, Vector2 size, Color colour,
                bool round) {
    GameObject* rug = Piece(parent, name, at);
    const Vector3 flat(size.x, 0.006f, size.y);
    // Raised by half its thickness, so it lies on the floor and is 6 mm high. It is drawn only,
    // and walkers stay on the floor below. A round rug with unequal sides becomes an oval.
    Deco("RugLook", rug, {0, 0.003f, 0}, flat,
         round ? MeshPrimitives::UnitCylinder() : MeshPrimitives::RoundedUnitBox(flat, 0.002f),
         Paint("rug", colour, 0.05f));
    return rug;
}

} // namespace RoomKit
