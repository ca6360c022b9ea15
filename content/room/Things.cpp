// The small things on the floor a cat cares about: bowls, the litter box, beds,
// cushions, snack boxes, toys, the towel that falls; and the cardboard box.
#include "content/RenderKit.h"
#include "content/SceneKit.h"
#include "content/room/RoomKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/physics/Physics.h"
#include <cmath>
#include <memory>

namespace RoomKit {

namespace {
// Makes the bare root of a thing: the spot's height becomes y and its yaw turns it about the
// vertical. The builders below hang their parts under this root, so their offsets count from its
// base and turn with it.
GameObject* Thing(GameObject* parent, const std::string& name, const Spot& at) {
    return Place(name, parent, {at.x, at.height, at.z}).Euler({0, at.yaw, 0}).Get();
}

// Takes a null object or one without a renderer and then returns null, so a Deco call can be
// wrapped directly.
MeshRenderer* Flat(GameObject* go) {
    MeshRenderer* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
    if (r) r->castShadows = false; // lies on the floor: nothing to shade
    return r;
}
} // namespace

GameObject* Bowl(GameObject* parent, const std::string& name, const Spot& at, BowlHolds holds, Color colour) {
    GameObject* bowl = Thing(parent, name, at);
    Seeable(bowl, {0.24f, 0.08f, 0.24f});
    // Body, rim and filling overlap in height: the body ends at 0.07, the rim spans 0.060 to 0.072
    // and the water 0.070 to 0.074. The water's surface thus shows 2 mm above the rim; much lower
    // and the body would hide it.
    Deco("BowlLook", bowl, {0, 0.035f, 0}, {0.22f, 0.07f, 0.22f}, MeshPrimitives::UnitCylinder(),
         Paint("bowl", colour, 0.6f));
    Deco("Rim", bowl, {0, 0.066f, 0}, {0.24f, 0.012f, 0.24f}, MeshPrimitives::UnitCylinder(),
         Paint("bowl_rim", Color(colour.r * 0.85f, colour.g * 0.85f, colour.b * 0.85f), 0.6f));
    if (holds == BowlHolds::Water) {
        Deco("Water", bowl, {0, 0.072f, 0}, {0.18f, 0.004f, 0.18f}, MeshPrimitives::UnitCylinder(),
             Glow("water", Color::FromBytes(170, 216, 244), 0.35f));
    } else if (holds == BowlHolds::Food) {
        const MaterialPtr kibble = Paint("kibble", Color::FromBytes(168, 110, 64), 0.1f);
        for (int i = 0; i < 7; ++i) {
            // The first piece lies in the middle, the other six on a ring of radius 0.05, 0.9
            // radians apart. Piece 1 lands at about (0.031, 0.039) and piece 6 at 5.4 radians,
            // which leaves a wider gap of about 1.78 before piece 1, so the heap looks loosely
            // strewn.
            const float a = 0.9f * static_cast<float>(i);
            const float r = i == 0 ? 0.0f : 0.05f;
            Deco("Kibble", bowl, {r * std::cos(a), 0.074f, r * std::sin(a)}, {0.05f, 0.03f, 0.05f},
                 MeshPrimitives::UnitSphere(), kibble);
        }
    }
    return bowl;
}

GameObject* LitterBox(GameObject* parent, const std::string& name, const Spot& at) {
    GameObject* box = Thing(parent, name, at);
    const Vector3 outer(0.56f, 0.16f, 0.44f);
    Seeable(box, outer);
    const MaterialPtr plastic = Paint("litter_box", Color::FromBytes(120, 196, 186), 0.5f);
    const float wall = 0.03f;
    Flat(Deco("Base", box, {0, 0.01f, 0}, {outer.x, 0.02f, outer.z}, MeshPrimitives::UnitCube(), plastic));
    for (float side : {-1.0f, 1.0f}) {
        // The size goes in twice, as the part's scale and to the rounded mesh; change both
        // together. Pulling the centre in by half a wall keeps the outer face flush: (0.44 - 0.03)
        // / 2 = 0.205, so the wall spans 0.19 to 0.22.
        const Vector3 longWall(outer.x, outer.y, wall);
        Deco("Rim", box, {0, outer.y * 0.5f, side * (outer.z - wall) * 0.5f}, longWall,
             MeshPrimitives::RoundedUnitBox(longWall, 0.01f), plastic);
        const Vector3 shortWall(wall, outer.y, outer.z);
        Deco("Rim", box, {side * (outer.x - wall) * 0.5f, outer.y * 0.5f, 0}, shortWall,
             MeshPrimitives::RoundedUnitBox(shortWall, 0.01f), plastic);
    }
    // Two walls off each side leave 0.50 by 0.38, exactly the space between the inner faces. The
    // top lies at 0.09, so 0.07 of wall stands above it.
    Flat(Deco("Sand", box, {0, 0.08f, 0}, {outer.x - 2 * wall, 0.02f, outer.z - 2 * wall},
              MeshPrimitives::UnitCube(), Paint("litter", Color::FromBytes(232, 222, 196), 0.05f)));
    // Must stay inside the walls and above the sand: its underside is at 0.0925, its outer edges
    // at x 0.22 and z 0.135, against inner faces at 0.25 and 0.19.
    Deco("Scoop", box, {0.16f, 0.1f, 0.1f}, {0.12f, 0.015f, 0.07f}, MeshPrimitives::UnitCube(),
         Paint("scoop", Color::FromBytes(244, 196, 96), 0.4f));
    return box;
}

// The size is a floor area: its x is the width and its y the depth along z.
GameObject* WaterBed(GameObject* parent, const std::string& name, const Spot& at, Vector2 size) {
    GameObject* bed = Thing(parent, name, at);
    Seeable(bed, {size.x, 0.07f, size.y});
    const Vector3 mat(size.x, 0.05f, size.y);
    Deco("Mat", bed, {0, 0.025f, 0}, mat, MeshPrimitives::RoundedUnitBox(mat, 0.025f),
         Paint("water_bed", Color::FromBytes(96, 170, 226), 0.8f));
    const MaterialPtr wave = Glow("water_bed_wave", Color::FromBytes(190, 230, 252), 0.4f);
    // Three strips, at a quarter of the depth either side of the middle and on it: a depth of 0.8
    // gives z of -0.2, 0 and 0.2. They span 0.050 to 0.054 in height, resting on the mat's top.
    for (int i = -1; i <= 1; ++i)
        Flat(Deco("Wave", bed, {0, 0.052f, static_cast<float>(i) * size.y * 0.25f},
                  {size.x * 0.7f, 0.004f, 0.03f}, MeshPrimitives::UnitCube(), wave));
    return bed;
}

GameObject* CatBed(GameObject* parent, const std::string& name, const Spot& at, float diameter,
                   Color colour) {
    GameObject* bed = Thing(parent, name, at);
    Seeable(bed, {diameter, 0.12f, diameter});
    Deco("BedRim", bed, {0, 0.06f, 0}, {diameter, 0.12f, diameter}, MeshPrimitives::UnitCylinder(),
         Paint("cat_bed", colour, 0.08f));
    // There is no hollow: the inside is a narrower disc whose top, at 0.125, stands 5 mm above the
    // rim's 0.12. Any lower than the rim and it would vanish inside it. A 0.6 bed shows a band of
    // rim 0.078 wide.
    Deco("BedInside", bed, {0, 0.075f, 0}, {diameter * 0.74f, 0.1f, diameter * 0.74f},
         MeshPrimitives::UnitCylinder(), Paint("cat_bed_inside", Color::FromBytes(252, 236, 214), 0.05f));
    return bed;
}

GameObject* Cushion(GameObject* parent, const std::string& name, const Spot& at, float diameter,
                    Color colour) {
    // A spot to reach, not a thing to look at: no "Sight".
    GameObject* cushion = Thing(parent, name, at);
    // Green and blue are cut more than red, so the piping comes out darker and warmer than the
    // cushion: white would give (0.85, 0.65, 0.62).
    const Color piping(colour.r * 0.85f, colour.g * 0.65f, colour.b * 0.62f);
    Deco("Piping", cushion, {0, 0.03f, 0}, {diameter + 0.06f, 0.06f, diameter + 0.06f},
         MeshPrimitives::UnitCylinder(), Paint("cushion_piping", piping, 0.1f));
    Deco("Cushion", cushion, {0, 0.05f, 0}, {diameter, 0.06f, diameter}, MeshPrimitives::UnitCylinder(),
         Paint("cushion", colour, 0.1f));
    Deco("Button", cushion, {0, 0.082f, 0}, {0.05f, 0.012f, 0.05f}, MeshPrimitives::UnitCylinder(),
         Paint("cushion_button", piping));
    // The laser lands on the cushion's top, not on the floor hidden beneath it:
    // an octagon of two trigger boxes on "Ignore Raycast", which the cat's rays,
    // its feet and the navigation mesh pass.
    const float across = diameter + 0.06f;
    for (float yaw : {0.0f, 45.0f}) {
        GameObject* top = Place("LaserTop", cushion).Euler({0, yaw, 0}).Layer("Ignore Raycast").Get();
        auto* surface = top->AddComponent<BoxCollider>();
        surface->isTrigger = true;
        // With the centre at 0.04 the box reaches from 0 to 0.08, level with the cushion's top;
        // change the cushion's height and these must follow. A diameter of 0.6 gives sides of
        // about 0.607, just inside the piping's 0.66.
        surface->SetSize({across * 0.92f, 0.08f, across * 0.92f});
        surface->SetCenter({0, 0.04f, 0});
    }
    return cushion;
}

GameObject* SnackBox(GameObject* parent, const std::string& name, const Spot& at, Color colour) {
    GameObject* box = Thing(parent, name, at);
    const Vector3 size(0.24f, 0.16f, 0.18f);
    // The margin takes in the lid's overhang and the fish, which stands out 7 mm at the front.
    Seeable(box, size + Vector3(0.02f, 0.01f, 0.02f));
    // Not solid: a cat sniffing at it puts its head over it.
    Deco("Carton", box, {0, size.y * 0.5f, 0}, size, MeshPrimitives::RoundedUnitBox(size, 0.01f),
         Paint("snack_box", colour, 0.3f));
    Deco("Lid", box, {0, size.y + 0.006f, 0}, {size.x + 0.01f, 0.012f, size.z + 0.01f},
         MeshPrimitives::UnitCube(), Paint("snack_lid", Color::FromBytes(255, 236, 170), 0.3f));
    // A fish on the front, so the box reads as cat snacks from across the room.
    Deco("Fish", box, {0, size.y * 0.5f, size.z * 0.5f + 0.004f}, {0.12f, 0.06f, 0.006f},
         MeshPrimitives::UnitSphere(), Paint("snack_fish", Color::FromBytes(96, 150, 186)));
    // The turn about z stands the tail on its corner. Its inner point reaches x of about 0.043,
    // inside the body's end at 0.06, so the two join without a gap.
    Deco("FishTail", box, {0.075f, size.y * 0.5f, size.z * 0.5f + 0.004f}, {0.04f, 0.05f, 0.006f},
         MeshPrimitives::UnitCube(), Paint("snack_fish", Color::FromBytes(96, 150, 186)))
        ->transform()
        ->SetLocalEulerAngles({0, 0, 45});
    return box;
}

GameObject* CardboardBox(GameObject* parent, const std::string& name, const Spot& at, Vector3 size) {
    GameObject* box = Thing(parent, name, at);
    const MaterialPtr card = Paint("cardboard", Color::FromBytes(196, 150, 98), 0.1f);
    // The carton is the solid part; tape and flaps are only decoration on top of it.
    Solid("Carton", box, {0, size.y * 0.5f, 0}, size, card, 0.01f);
    Deco("Tape", box, {0, size.y + 0.002f, 0}, {0.06f, 0.004f, size.z + 0.004f}, MeshPrimitives::UnitCube(),
         Paint("tape", Color::FromBytes(226, 196, 140), 0.4f));
    // Each flap is half the width and centred a quarter out, so the pair spans the whole edge: a
    // width of 0.45 puts them at -0.1125 and 0.1125. The sign of side also mirrors their roll.
    for (float side : {-1.0f, 1.0f})
        Deco("Flap", box, {side * size.x * 0.25f, size.y + 0.06f, size.z * 0.5f},
             {size.x * 0.5f, 0.12f, 0.008f}, MeshPrimitives::UnitCube(), card)
            ->transform()
            ->SetLocalEulerAngles({-25, 0, side * 8.0f});
    return box;
}

GameObject* Ball(GameObject* parent, const std::string& name, const Spot& at, float diameter, Color colour) {
    GameObject* ball = Thing(parent, name, at);
    Seeable(ball, {diameter, diameter, diameter});
    Deco("BallLook", ball, {0, diameter * 0.5f, 0}, {diameter, diameter, diameter},
         MeshPrimitives::UnitSphere(), Paint("ball", colour, 0.15f));
    // A flat disc through the middle, 2% wider than the ball, so its edge shows as a band all
    // round. At the ball's own width it would only just touch the surface.
    Deco("Stripe", ball, {0, diameter * 0.5f, 0}, {diameter * 1.02f, diameter * 0.12f, diameter * 1.02f},
         MeshPrimitives::UnitCylinder(), Paint("ball_stripe", Color::FromBytes(255, 246, 230)));
    return ball;
}

// Built from overlapping spheres, facing +z at yaw 0. The head starts at 0.16, below the body's
// top at 0.18, so no neck gap shows.
GameObject* Doll(GameObject* parent, const std::string& name, const Spot& at, Color colour) {
    GameObject* doll = Thing(parent, name, at);
    Seeable(doll, {0.2f, 0.3f, 0.18f});
    const MaterialPtr fur = Paint("doll", colour, 0.05f);
    const MaterialPtr snout = Paint("doll_snout", Color::FromBytes(246, 226, 200), 0.05f);
    Deco("Body", doll, {0, 0.09f, 0}, {0.16f, 0.18f, 0.14f}, MeshPrimitives::UnitSphere(), fur);
    Deco("Head", doll, {0, 0.22f, 0.01f}, {0.13f, 0.12f, 0.12f}, MeshPrimitives::UnitSphere(), fur);
    Deco("Snout", doll, {0, 0.21f, 0.065f}, {0.05f, 0.04f, 0.04f}, MeshPrimitives::UnitSphere(), snout);
    // Only x is mirrored; height and depth are shared by both sides.
    for (float side : {-1.0f, 1.0f}) {
        Deco("Ear", doll, {side * 0.05f, 0.28f, 0}, {0.045f, 0.045f, 0.025f}, MeshPrimitives::UnitSphere(),
             fur);
        Deco("Arm", doll, {side * 0.085f, 0.11f, 0.02f}, {0.05f, 0.09f, 0.05f}, MeshPrimitives::UnitSphere(),
             fur);
        Deco("Leg", doll, {side * 0.05f, 0.03f, 0.05f}, {0.06f, 0.05f, 0.08f}, MeshPrimitives::UnitSphere(),
             fur);
        // The depth is tied to the head's curve: its surface here is at z of about 0.0625 and the
        // eye reaches 0.065. Move the eye sideways or up and z has to be adjusted, or it sinks in
        // or floats.
        Deco("Eye", doll, {side * 0.027f, 0.235f, 0.06f}, {0.015f, 0.015f, 0.01f},
             MeshPrimitives::UnitSphere(), Paint("doll_eye", Color::FromBytes(40, 32, 30), 0.6f));
    }
    return doll;
}

GameObject* Towel(GameObject* parent, const std::string& name, const Spot& at, float hangHeight,
                  Color colour) {
    GameObject* towel = Thing(parent, name, at);
    // The cloth hangs from a pivot at the top; falling, the pivot drops to the
    // floor and the cloth lies flat in front of where it hung.
    Transform* pivot = Place("pivot", towel, {0, hangHeight, 0}).transform();
    // The lower edge hangs 0.18 above the towel's base whatever the height: 0.86 gives a cloth of
    // 0.68. The height must therefore be well over 0.18.
    const float length = hangHeight - 0.18f;
    const MaterialPtr cloth = Paint("towel", colour, 0.05f);
    const Vector3 sheet(0.42f, length, 0.016f);
    Deco("Cloth", pivot->gameObject(), {0, -length * 0.5f, 0}, sheet,
         MeshPrimitives::RoundedUnitBox(sheet, 0.006f), cloth);
    const Vector3 fold(0.42f, 0.016f, 0.09f);
    Deco("Fold", pivot->gameObject(), {0, 0.004f, -0.045f}, fold,
         MeshPrimitives::RoundedUnitBox(fold, 0.006f), cloth);
    // Measured down from the pivot: one stripe 0.12 below the top, one 0.08 above the lower edge,
    // so at 0.12 and 0.60 on a cloth of 0.68. They sit on the +z face, which ends up on top after
    // the fall.
    for (float y : {0.12f, length - 0.08f})
        Deco("Stripe", pivot->gameObject(), {0, -y, 0.009f}, {0.42f, 0.03f, 0.004f},
             MeshPrimitives::UnitCube(), Paint("towel_stripe", Color::FromBytes(255, 250, 240)));

    // The Animator belongs on the root, where BuildBadCat looks it up for the level; only the
    // pivot moves.
    auto* animator = towel->AddComponent<Animator>();
    auto controller = std::make_unique<PropertyController>("is_fall", 0.45f);
    controller->ease = Ease::InQuad; // it drops, it does not glide
    // The start values repeat the pivot's placement above, so keep them equal or the towel would
    // jump. The end height of 0.012 leaves the 0.016 thick cloth 4 mm clear of the floor.
    controller->LocalPosition(pivot, {0, hangHeight, 0}, {0, 0.012f, -0.05f});
    // Turning by -90 about x swings the hanging cloth towards +z: a length of 0.68 ends at z 0.63.
    controller->LocalRotation(pivot, {0, 0, 0}, {-90, 0, 0});
    // Hands over ownership and leaves the local pointer null, so both tracks and the ease have to
    // be set before this.
    animator->SetController(std::move(controller));
    return towel;
}

} // namespace RoomKit
