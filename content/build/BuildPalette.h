#pragma once
// The builder's palette: every object a player can place, in the fixed order that
// gives each its palette index in the shared level text. The builder's icon row and
// the play scene's importer both take their templates from this one table, so an
// index means the same object on both sides. New entries go at the end (at most 16:
// the index has four bits); reordering would change every shared level.
//
//   for (const PaletteEntry& entry : BuildPalette::Entries()) ...
//   manager->objectList = BuildPalette::Templates();
//   importer->objectTemplates = BuildPalette::Templates();
//   manager->images = BuildPalette::Icons();
#include "engine/core/Prefab.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"
#include <vector>

class GameObject;

struct PaletteEntry {
    // The template's name; its copies are named after it ("Fish(Clone)"), and the
    // importer sorts "Finish", "Fish" and "camera-setting" by that name.
    const char* name;
    const char* caption; // what the player reads under the icon
    GameObject* (*build)();
    Bitmap (*icon)(int size);
};

namespace BuildPalette {
const std::vector<PaletteEntry>& Entries();
// The templates in palette order.
std::vector<Prefab> Templates();
// The icon pictures in palette order, `size` pixels square.
std::vector<SpritePtr> Icons(int size = 160);
} // namespace BuildPalette
