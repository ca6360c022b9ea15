#pragma once
// Marks a shape that exists only for the builder's pointer: a thin or small piece
// (the finish flag's pole) is easy to grab when the tap may land anywhere round
// it. The play scene's importer removes every marked shape from its copies, so
// the laser dot and the cat meet only what is drawn.
//
//   GameObject* grip = Place("pick", flag, {0, 0.5f, 0}).Get();
//   grip->AddComponent<BuilderPickShape>();
#include "engine/core/Component.h"

class BuilderPickShape : public Component {};
