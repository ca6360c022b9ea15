/*
 * Keeps one font metrics slot for the whole program, with a fixed-advance fallback, and decides
 * which characters count as wide.
 */
#include "engine/ui/FontMetrics.h"

namespace {
std::shared_ptr<const FontMetrics>& DefaultSlot() {
    static std::shared_ptr<const FontMetrics> slot;
    return slot;
}
} // namespace

std::shared_ptr<const FontMetrics> FontMetrics::Default() {
    static const std::shared_ptr<const FontMetrics> fallback = std::make_shared<FixedAdvanceFont>();
    const auto& installed = DefaultSlot();
    // The slot is read on each call, so newly installed metrics take effect at the next one, while
    // a caller that kept the earlier pointer still measures with the old font.
    return installed ? installed : fallback;
}

void FontMetrics::SetDefault(std::shared_ptr<const FontMetrics> metrics) {
    DefaultSlot() = std::move(metrics);
}

bool IsWideCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

float FixedAdvanceFont::Advance(char32_t codePoint, float fontSize, bool) const {
    // At size 20 a tab advances 40, a wide character 20 and a Latin letter 10.
    if (codePoint == U'\t') return fontSize * 2.0f;
    return IsWideCharacter(codePoint) ? fontSize : fontSize * 0.5f;
}
