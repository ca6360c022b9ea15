/*
 * Finds a CJK font on the system, reads one face of it with stb_truetype, and answers both layout
 * questions (advance, line height, ascent) and drawing requests from that face. FindSystemFont
 * yields a path and a face index; Load reads the file and hands its bytes to FromMemory, which
 * checks the face and reads its vertical metrics once. Metrics scale font units by size over
 * unitsPerEm, and RenderGlyph uses the matching em scale, so pictures and pen positions fit
 * together.
 */
#include "engine/render/text/TrueTypeFont.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace {
struct Candidate {
    const char* path;
    const char* family; // the face to pick in a collection; null for the first
    // The index used when the family name is not found in the collection.
    int fallbackFace;
};
// Smallest first: the 5 MB font loads faster than the 19 MB collection.
const Candidate kCandidates[] = {
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", nullptr, 0},
    {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", nullptr, 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", 2},
    {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", "Noto Serif CJK SC", 2},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr, 0},
};

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a failure, so Load does not pass an empty buffer on to stb.
    return !out.empty();
}

bool Exists(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

// Bold without a bold face: the coverage spread sideways by a pixel or two.
void Embolden(GlyphImage& g, int radius) {
    if (g.width == 0 || radius <= 0) return;
    const int w = g.width + radius;
    std::vector<uint8_t> out(static_cast<size_t>(w) * g.height, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const uint8_t c = g.coverage[static_cast<size_t>(y) * g.width + x];
            // Taking the maximum instead of a sum keeps the value within a byte. The picture grows
            // to the right only: 10 pixels wide with radius 2 becomes 12, and left stays as it
            // was.
            for (int d = 0; d <= radius; ++d) {
                uint8_t& o = out[static_cast<size_t>(y) * w + x + d];
                o = std::max(o, c);
            }
        }
    g.coverage = std::move(out);
    g.width = w;
}
} // namespace

struct TrueTypeFont::Face {
    // stbtt_fontinfo points into these bytes, so they must stay unchanged for as long as info is
    // used.
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0, unitsPerEm = 1000;
};

TrueTypeFont::TrueTypeFont() : _face(std::make_unique<Face>()) {}
TrueTypeFont::~TrueTypeFont() = default;

std::string TrueTypeFont::FindSystemFont(int& faceIndex) {
    faceIndex = 0;
    // A custom font is tested for being openable, not for being a font; Load reports that later.
    // Its face index stays 0.
    if (const char* custom = std::getenv("DOTCAT_FONT"); custom && *custom && Exists(custom)) return custom;
    for (const Candidate& c : kCandidates) {
        if (!Exists(c.path)) continue;
        faceIndex = c.fallbackFace;
        if (c.family) {
            std::vector<uint8_t> data;
            if (ReadFile(c.path, data)) {
                // stb returns the byte offset of the matching face, or a negative value for no
                // match, while Load takes an index. The loop below finds the index whose offset is
                // the same; without a match fallbackFace stands.
                const int offset = stbtt_FindMatchingFont(data.data(), c.family, STBTT_MACSTYLE_DONTCARE);
                const int faces = stbtt_GetNumberOfFonts(data.data());
                for (int i = 0; offset >= 0 && i < faces; ++i)
                    if (stbtt_GetFontOffsetForIndex(data.data(), i) == offset) faceIndex = i;
            }
        }
        return c.path;
    }
    return {};
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path, int faceIndex, std::string& error) {
    std::vector<uint8_t> data;
    if (!ReadFile(path, data)) {
        error = "cannot read font " + path;
        return nullptr;
    }
    auto font = FromMemory(std::move(data), faceIndex, error);
    if (font) font->_path = path;
    return font;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromMemory(std::vector<uint8_t> data, int faceIndex,
                                                       std::string& error) {
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
    Face& f = *font->_face;
    // The bytes move to their final owner before stbtt_InitFont, which stores a pointer to them.
    f.data = std::move(data);
    const int faces = stbtt_GetNumberOfFonts(f.data.data());
    if (faces <= 0 || faceIndex < 0 || faceIndex >= faces) {
        error = "not a font, or no face " + std::to_string(faceIndex);
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), faceIndex);
    if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) {
        error = "cannot read face " + std::to_string(faceIndex);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    // Em size from the scale stb uses for an em of 1 pixel.
    const float perUnit = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
    // The scale for a 1-pixel em is 1 / unitsPerEm, so its inverse, rounded, gives the em back:
    // 1/2048 becomes 2048. The fallback of 1000 keeps the metrics from dividing by zero.
    f.unitsPerEm = perUnit > 0 ? static_cast<int>(std::lround(1.0f / perUnit)) : 1000;
    return font;
}

float TrueTypeFont::Advance(char32_t codePoint, float fontSize, bool bold) const {
    auto it = _advances.find(codePoint);
    if (it == _advances.end()) {
        int advance = 0, bearing = 0;
        // For a character the font lacks, stb gives the advance of glyph 0, the missing-glyph box,
        // so the text still takes up room there.
        stbtt_GetCodepointHMetrics(&_face->info, static_cast<int>(codePoint), &advance, &bearing);
        it = _advances.emplace(codePoint, advance).first;
    }
    const float scale = fontSize / static_cast<float>(_face->unitsPerEm);
    // The emboldened picture is wider by this much; the pen moves with it.
    return it->second * scale + (bold ? std::max(1.0f, std::round(fontSize * 0.04f)) : 0.0f);
}

// stb reports descent as a negative number below the baseline, hence the subtraction: ascent 880,
// descent -120 and gap 0 with an em of 1000 make a line of 20 at size 20.
float TrueTypeFont::LineHeight(float fontSize) const {
    return (_face->ascent - _face->descent + _face->lineGap) * fontSize /
           static_cast<float>(_face->unitsPerEm);
}

float TrueTypeFont::Ascent(float fontSize) const {
    return _face->ascent * fontSize / static_cast<float>(_face->unitsPerEm);
}

// Glyph index 0 is the font's picture for missing characters.
bool TrueTypeFont::HasGlyph(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint)) != 0;
}

bool TrueTypeFont::RenderGlyph(char32_t codePoint, int pixelSize, bool bold, GlyphImage& out) const {
    out = GlyphImage();
    if (pixelSize <= 0) return false;
    const int glyph = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
    if (glyph == 0) return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.left = x0;
    // A box from y0 = -14 to y1 = 3 gives top 14 and height 17.
    out.top = -y0; // stb's y grows downward from the baseline
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    // A space has a glyph but no picture. That is success, unlike a missing character, and both
    // sizes become 0 so that callers can test either.
    if (out.width == 0 || out.height == 0) {
        out.width = out.height = 0;
        return true;
    }
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    stbtt_MakeGlyphBitmap(&_face->info, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                          glyph);
    // The same formula as in Advance, so the picture widens by what the pen gains: 1 pixel at size
    // 32, 2 at size 40. Change both together.
    if (bold) Embolden(out, std::max(1, static_cast<int>(std::lround(pixelSize * 0.04f))));
    return true;
}
