#pragma once
// What text layout needs to know about a font: how far each character advances
// and how tall a line is. The renderer's glyph atlas implements it for the real
// fonts; headless runs use FixedAdvanceFont, so wrapping and alignment are
// testable without any font file.
//
//   FontMetrics::SetDefault(atlas);  // a front end, once its font is loaded
//   float w = FontMetrics::Default()->Advance(U'猫', 25, false);
#include <memory>

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t codePoint, float fontSize, bool bold) const = 0;
    // Baseline to baseline at a line spacing of 1.
    virtual float LineHeight(float fontSize) const = 0;
    // Top of the line to the baseline.
    virtual float Ascent(float fontSize) const = 0;

    static std::shared_ptr<const FontMetrics> Default();
    // Null restores the fixed-advance fallback.
    static void SetDefault(std::shared_ptr<const FontMetrics> metrics);
};

// Full-width characters (CJK, full-width punctuation) advance by the font size,
// everything else by half of it; bold adds nothing. A line is 1.2 × the size.
class FixedAdvanceFont : public FontMetrics {
public:
    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
    float Ascent(float fontSize) const override { return fontSize * 0.95f; }
};

// East Asian wide and full-width characters.
bool IsWideCharacter(char32_t codePoint);
