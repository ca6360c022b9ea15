/*
 * Lays out the label on demand and keeps the outcome in a mutable cache. The size and
 * preferred-size getters all go through Layout(), which compares the current inputs with the
 * cached copies and runs LayoutText again only when one differs. The reference it returns points
 * into that cache, so a later recompute overwrites what the caller holds.
 */
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

namespace {
// Must cover every field of TextSettings: a field left out could change without the cached layout
// being redone. Fonts compare by pointer.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.alignment == b.alignment &&
           a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.color == b.color &&
           a.font == b.font;
}
} // namespace

TextSettings Text::Settings(float size) const {
    TextSettings s;
    s.fontSize = size;
    s.fontStyle = fontStyle;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.color = drawColor();
    s.font = font ? font : FontMetrics::Default();
    return s;
}

const TextLayoutResult& Text::Layout() const {
    RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->rect() : Rect();
    const float size = static_cast<float>(fontSize > 0 ? fontSize : 1);
    TextSettings settings = Settings(size);
    Cache& c = _cache;
    if (c.valid && c.text == text && SameSettings(c.settings, settings) && c.rect == rect &&
        c.bestFit == resizeTextForBestFit && c.minSize == resizeTextMinSize && c.maxSize == resizeTextMaxSize)
        return c.result;
    c.text = text;
    c.settings = settings;
    c.rect = rect;
    c.bestFit = resizeTextForBestFit;
    c.minSize = resizeTextMinSize;
    c.maxSize = resizeTextMaxSize;
    c.valid = true;
    if (!resizeTextForBestFit) {
        c.usedSize = size;
        c.result = LayoutText(text, settings, rect);
        return c.result;
    }
    // The largest size whose lines all fit the rectangle, down to the minimum.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    for (int s = hi; s >= lo; --s) {
        TextSettings trial = Settings(static_cast<float>(s));
        // Truncate would leave dropped lines out of r.lines, hiding their widths from the check
        // below.
        trial.verticalOverflow = VerticalWrapMode::Overflow;
        TextLayoutResult r = LayoutText(text, trial, rect);
        bool fits = r.preferredHeight <= rect.height + 1e-3f;
        if (trial.horizontalOverflow == HorizontalWrapMode::Overflow)
            fits = fits && r.preferredWidth <= rect.width + 1e-3f;
        // A wrapped line can still be too wide, as when a single character is wider than the
        // rectangle.
        for (const TextLine& line : r.lines)
            fits = fits && line.width <= rect.width + 1e-3f;
        // The minimum is accepted even when it does not fit, so the loop always stores a result.
        if (fits || s == lo) {
            c.usedSize = static_cast<float>(s);
            // Laid out again because the trial replaced the label's own vertical overflow.
            c.result = LayoutText(text, Settings(static_cast<float>(s)), rect);
            break;
        }
    }
    return c.result;
}

float Text::layoutFontSize() const {
    // Refreshes the cache first; usedSize could be stale otherwise.
    Layout();
    return _cache.usedSize;
}

float Text::preferredWidth() const {
    return Layout().preferredWidth;
}

float Text::preferredHeight() const {
    return Layout().preferredHeight;
}

Vector2 Text::PreferredSize() const {
    const TextLayoutResult& r = Layout();
    return {r.preferredWidth, r.preferredHeight};
}
