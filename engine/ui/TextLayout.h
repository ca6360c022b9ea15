#pragma once
// Lays a text out in a rectangle: rich-text runs, line breaks ("\n", "\r\n",
// "\r"), word wrap (between Latin words, between any two CJK characters, never
// before closing punctuation), alignment and overflow. The result places every
// glyph; the renderer draws them, layout groups read the preferred size.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (named colours),
// <b>, <i>, <size=N>, each closed by its </tag>. A tag that does not parse is
// shown as typed; tags left open end with the text.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FontMetrics;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    Color color = Color::black();
    std::shared_ptr<const FontMetrics> font; // null: the default font
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    Vector2 position; // pen position on the baseline, in the rectangle's space
    float advance = 0.0f;
    float fontSize = 0.0f;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0.0f;
    float baseline = 0.0f; // y of the baseline
    float height = 0.0f;   // tallest glyph's line height
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs; // drawable glyphs only (no line breaks, no tags)
    std::vector<TextLine> lines;
    float preferredWidth = 0.0f;  // width of the longest line without wrapping
    float preferredHeight = 0.0f; // height of all lines at the rectangle's width
    bool truncated = false;       // lines were dropped by VerticalWrapMode::Truncate
};

// `rect` is the rectangle in the element's local space (as RectTransform::rect()).
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Rect& rect);

// The text without rich-text tags, as the player reads it.
std::string StripRichText(std::string_view text);
