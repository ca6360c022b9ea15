#pragma once
// Text drawn by the browser: every glyph is rendered with the page's own 2D
// canvas in the system's Chinese font, so the page downloads no font at all
// and any character a player types shows. Advances are measured once per
// character at a reference size and scaled, which keeps layout cheap.
#include "engine/render/text/GlyphSource.h"
#include <unordered_map>

class WebFont : public GlyphSource {
public:
    WebFont();
    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * _lineHeight; }
    float Ascent(float fontSize) const override { return fontSize * _ascent; }
    bool HasGlyph(char32_t codePoint) const override;
    bool RenderGlyph(char32_t codePoint, int pixelSize, bool bold, GlyphImage& out) const override;

private:
    float _lineHeight = 1.25f; // of the font size
    float _ascent = 0.9f;
    mutable std::unordered_map<uint64_t, float> _advances; // per unit of font size
};
