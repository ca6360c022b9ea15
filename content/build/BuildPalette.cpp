/*
 * Holds one ordered table of placeable objects and derives the builder's templates and icons from
 * it. Both lists walk the table from front to back, so position i in either one is the object in
 * row i. The table is built on first use and never changes afterwards.
 */
#include "content/build/BuildPalette.h"
#include "content/art/PaletteArt.h"
#include "content/build/PaletteFurniture.h"
#include "game/Build/ObjectRecord.h"
#include <cassert>
#include <memory>

namespace BuildPalette {

const std::vector<PaletteEntry>& Entries() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Initialising a local static is thread-safe in C++.
    static const std::vector<PaletteEntry> entries = [] {
        // A row's position is its palette index: Box is 0, Fish 11, Finish 12 and camera-setting
        // 13.
        std::vector<PaletteEntry> table = {
            {"Box", "箱子", PaletteFurniture::Box, PaletteArt::Box},
            {"LowTable", "矮桌", PaletteFurniture::LowTable, PaletteArt::LowTable},
            {"Table", "桌子", PaletteFurniture::Table, PaletteArt::Table},
            {"Chair", "椅子", PaletteFurniture::Chair, PaletteArt::Chair},
            {"Sofa", "沙发", PaletteFurniture::Sofa, PaletteArt::Sofa},
            {"Cushion", "软垫", PaletteFurniture::Cushion, PaletteArt::Cushion},
            {"Bookshelf", "书架", PaletteFurniture::Bookshelf, PaletteArt::Bookshelf},
            {"Plant", "盆栽", PaletteFurniture::Plant, PaletteArt::Plant},
            {"Ball", "小球", PaletteFurniture::Ball, PaletteArt::Ball},
            {"WaterBowl", "水盆", PaletteFurniture::WaterBowl, PaletteArt::WaterBowl},
            {"CardboardBox", "纸箱", PaletteFurniture::CardboardBox, PaletteArt::CardboardBox},
            {"Fish", "小鱼", PaletteFurniture::Fish, PaletteArt::Fish},
            {"Finish", "终点", PaletteFurniture::FinishFlag, PaletteArt::FinishFlag},
            {"camera-setting", "机位", PaletteFurniture::CameraSetting, PaletteArt::CameraSetting},
        };
        // Checked only where asserts are enabled; a build with NDEBUG would accept an oversized
        // table silently.
        assert(table.size() <= static_cast<size_t>(PALETTE_CAPACITY));
        return table;
    }();
    return entries;
}

std::vector<Prefab> Templates() {
    std::vector<Prefab> templates;
    // A template carries the row's build function, not a finished object, so calling this places
    // nothing.
    for (const PaletteEntry& entry : Entries())
        templates.push_back(Prefab{entry.name, entry.build});
    return templates;
}

std::vector<SpritePtr> Icons(int size) {
    std::vector<SpritePtr> icons;
    // The deferred painter copies the icon function and the size, so it needs neither the loop
    // variable nor the caller's argument when it runs later. Each call makes new sprites.
    for (const PaletteEntry& entry : Entries())
        // Painted when the builder first shows it.
        icons.push_back(Sprite::Create(
            Bitmap::Deferred(entry.name, size, size, [icon = entry.icon, size] { return icon(size); }),
            entry.name));
    return icons;
}
} // namespace BuildPalette
