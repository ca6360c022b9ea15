#pragma once
// The objects a player places in the builder, one factory each. Every object
// stands on its own origin (the point where the pointer ray met the floor), is
// unscaled (its local scale (1, 1, 1) is what the builder's scale factor
// multiplies) and has one collider on its root, so the selection ray always hits
// the placed object itself and never one of its parts. The finish flag is the one
// exception: its triggers fit the mat, pole and cloth, and a child shape marked
// BuilderPickShape lets the builder grab it round the thin pole.
//
//   GameObject* sofa = PaletteFurniture::Sofa();
class GameObject;

namespace PaletteFurniture {
GameObject* Box();
GameObject* LowTable();
GameObject* Table(); // tagged "High": one solid block the cat jumps onto
GameObject* Chair();
GameObject* Sofa();
GameObject* Cushion();
GameObject* Bookshelf();
GameObject* Plant();
GameObject* Ball();
GameObject* WaterBowl();
GameObject* CardboardBox();
GameObject* Fish();          // a pickup: a trigger tagged "Star"
GameObject* FinishFlag();    // the finish: triggers on its mat, pole and cloth
GameObject* CameraSetting(); // a camera pose, tilted to look down; the play scene hides it
} // namespace PaletteFurniture
