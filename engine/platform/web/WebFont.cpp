/*
 * Measures and draws glyphs with one 2D canvas that the constructor sets up and all instances
 * share through Module. Layout asks for advances, which are measured on first use and cached per
 * unit of font size. RenderGlyph has the browser draw a glyph and copies its alpha channel into a
 * GlyphImage. All metrics are fractions of the font size, except for the rendered image, which is
 * in pixels.
 */
#include "engine/platform/web/WebFont.h"
#include <cstdlib>
#include <cstring>
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, dotcat_font_install, (), {
    var canvas = document.createElement("canvas");
    canvas.width = 256;
    canvas.height = 256;
    Module.dotcatFont = {
        canvas: canvas,
        g: canvas.getContext("2d", { willReadFrequently: true }),
        family: '"Noto Sans CJK SC", "Source Han Sans SC", "PingFang SC", "Hiragino Sans GB", ' +
                '"Microsoft YaHei", "WenQuanYi Micro Hei", "Droid Sans Fallback", sans-serif',
        css: function(size, bold) { return (bold ? "bold " : "") + size + "px " + this.family; }
    };
});

// Measured at 100 pixels and divided by 100: a glyph 60 wide gives 0.6, which is 14.4 at font size
// 24.
EM_JS(double, dotcat_font_measure, (int codePoint, int bold), {
    var f = Module.dotcatFont;
    f.g.font = f.css(100, bold);
    return f.g.measureText(String.fromCodePoint(codePoint)).width / 100;
});

// The sample mixes a Chinese character with Latin letters. Browsers without font-wide metrics fall
// back to the height of the sample itself, then to 0.88.
EM_JS(double, dotcat_font_ascent, (), {
    var f = Module.dotcatFont;
    f.g.font = f.css(100, 0);
    var m = f.g.measureText("国Ag");
    return (m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || 88) / 100;
});

// A glyph's coverage as [width, height, left, top] then width × height bytes,
// in memory the caller frees; null for an empty glyph.
EM_JS(int*, dotcat_font_render, (int codePoint, int size, int bold), {
    var f = Module.dotcatFont;
    var text = String.fromCodePoint(codePoint);
    f.g.font = f.css(size, bold);
    var m = f.g.measureText(text);
    var left = Math.ceil(m.actualBoundingBoxLeft || 0) + 1;
    var right = Math.ceil(m.actualBoundingBoxRight || m.width) + 1;
    var ascent = Math.ceil(m.actualBoundingBoxAscent || size) + 1;
    var descent = Math.ceil(m.actualBoundingBoxDescent || 0) + 1;
    var w = left + right, h = ascent + descent;
    if (w <= 2 || h <= 2 || !(m.actualBoundingBoxRight + m.actualBoundingBoxLeft > 0)) return 0;
    if (f.canvas.width < w || f.canvas.height < h) {
        // The canvas only grows, so later small glyphs reuse it. Setting a side also resets the
        // context's state, which is why the font is set again before drawing.
        f.canvas.width = Math.max(f.canvas.width, w);
        f.canvas.height = Math.max(f.canvas.height, h);
    }
    f.g.clearRect(0, 0, w, h);
    f.g.font = f.css(size, bold);
    f.g.fillStyle = "#fff";
    f.g.textBaseline = "alphabetic";
    f.g.fillText(text, left, ascent);
    var pixels = f.g.getImageData(0, 0, w, h).data;
    var out = _malloc(16 + w * h);
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = -left;
    HEAP32[(out >> 2) + 3] = ascent;
    for (var i = 0; i < w * h; i++) HEAPU8[out + 16 + i] = pixels[i * 4 + 3];
    return out;
});
// clang-format on

WebFont::WebFont() {
    dotcat_font_install();
    // Needs the shared canvas, so the install call has to come first.
    _ascent = static_cast<float>(dotcat_font_ascent());
    // Written as a negated range so that NaN also ends up at 0.9.
    if (!(_ascent > 0.5f && _ascent < 1.2f)) _ascent = 0.9f;
    // An ascent of 0.9 gives a line height of 1.25, the same as the header's default.
    _lineHeight = _ascent + 0.35f;
}

float WebFont::Advance(char32_t codePoint, float fontSize, bool bold) const {
    // Doubling leaves the lowest bit for the weight: 'A' (65) is 130 when regular and 131 when
    // bold.
    const uint64_t key = static_cast<uint64_t>(codePoint) * 2 + (bold ? 1 : 0);
    auto it = _advances.find(key);
    if (it == _advances.end())
        it =
            _advances.emplace(key, static_cast<float>(dotcat_font_measure(static_cast<int>(codePoint), bold)))
                .first;
    return it->second * fontSize;
}

bool WebFont::HasGlyph(char32_t codePoint) const {
    // The browser falls back through its fonts; only controls have no picture.
    return codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint < 0xA0);
}

bool WebFont::RenderGlyph(char32_t codePoint, int pixelSize, bool bold, GlyphImage& out) const {
    // Cleared first, so a reused image keeps nothing of the previous glyph on the early returns.
    out = GlyphImage{};
    if (!HasGlyph(codePoint)) return false;
    int* data = dotcat_font_render(static_cast<int>(codePoint), pixelSize, bold ? 1 : 0);
    // True with an empty image means the character exists but has no ink; false is kept for
    // control characters.
    if (!data) return true; // a space: nothing to draw
    out.width = data[0];
    out.height = data[1];
    out.left = data[2];
    out.top = data[3];
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    // The coverage bytes start after the four 4-byte ints of the header, one byte per pixel, row
    // by row without padding.
    std::memcpy(out.coverage.data(), reinterpret_cast<uint8_t*>(data) + 16, out.coverage.size());
    std::free(data);
    return true;
}
