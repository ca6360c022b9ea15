#pragma once
// A font that can also draw its characters: what the UI pass needs beyond the
// metrics that text layout uses. Because both come from the same object,
// layout and drawing always agree on where each glyph goes.
#include "engine/ui/FontMetrics.h"
#include <cstdint>
#include <vector>

// One glyph's coverage picture, rows from the top, and where it sits relative
// to the pen position on the baseline (x right, y up, in pixels).
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0; // pen x to the picture's left edge
    int top = 0;  // baseline to the picture's top edge
    std::vector<uint8_t> coverage;
};

class GlyphSource : public FontMetrics {
public:
    // False for a character the font does not have (drawn as a box instead).
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    // An empty picture is fine (a space). `pixelSize` is the font size in pixels.
    virtual bool RenderGlyph(char32_t codePoint, int pixelSize, bool bold, GlyphImage& out) const = 0;
};
