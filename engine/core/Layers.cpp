#include "engine/core/Layers.h"
#include <array>

namespace {
// The game's layers sit at fixed indices so that masks are stable across scenes.
constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Cat", "Dot", "SP2Wall"};
} // namespace

namespace LayerMask {
int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return std::string(kLayerNames[static_cast<size_t>(layer)]);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}
} // namespace LayerMask
