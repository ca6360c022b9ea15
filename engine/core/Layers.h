#pragma once
// Layers by name (0..31) and bit masks of them, as physics queries take them.
#include <cstdint>
#include <string>
#include <string_view>

namespace LayerMask {
inline constexpr int Default = 0;
int NameToLayer(std::string_view name); // -1 when unknown
std::string LayerToName(int layer);
// Mask of the named layers; unknown names add nothing.
uint32_t GetMask(std::initializer_list<std::string_view> names);
inline constexpr uint32_t Everything = 0xFFFFFFFFu;
} // namespace LayerMask
