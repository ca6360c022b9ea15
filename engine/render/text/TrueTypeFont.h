#pragma once
// A TrueType or OpenType font (or one face of a collection) read with
// stb_truetype: the CJK fonts of the Debian packages fonts-wqy-microhei and
// fonts-noto-cjk. Font sizes are em sizes in canvas units, as the UI's
// fontSize means.
//
//   int face = 0;
//   std::string path = TrueTypeFont::FindSystemFont(face);
//   auto font = TrueTypeFont::Load(path, face, error);   // null on failure
//   if (font) FontMetrics::SetDefault(font);
#include "engine/render/text/GlyphSource.h"
#include <memory>
#include <string>
#include <unordered_map>

class TrueTypeFont : public GlyphSource {
public:
    // The first CJK font found in the usual Debian places (or $DOTCAT_FONT);
    // empty when there is none. `faceIndex` is the Simplified Chinese face.
    static std::string FindSystemFont(int& faceIndex);
    static std::shared_ptr<TrueTypeFont> Load(const std::string& path, int faceIndex, std::string& error);
    static std::shared_ptr<TrueTypeFont> FromMemory(std::vector<uint8_t> data, int faceIndex,
                                                    std::string& error);
    ~TrueTypeFont() override;

    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;
    float Ascent(float fontSize) const override;
    bool HasGlyph(char32_t codePoint) const override;
    bool RenderGlyph(char32_t codePoint, int pixelSize, bool bold, GlyphImage& out) const override;

    const std::string& path() const { return _path; }

private:
    TrueTypeFont();
    struct Face;
    std::unique_ptr<Face> _face;
    std::string _path;
    // Layout asks for the same characters over and over; advances in font units.
    mutable std::unordered_map<char32_t, int> _advances;
};
