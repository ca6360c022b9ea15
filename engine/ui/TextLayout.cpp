/*
 * Turns a string into positioned glyphs in three stages. Style decodes the UTF-8 and resolves
 * tags, giving each character its own colour, size and weight; BreakLines cuts that sequence into
 * lines; LayoutText measures the lines, drops those that do not fit and places the rest from the
 * top down, with y pointing up. Lines are broken twice, once without a limit for the preferred
 * width and once for the rectangle. Trailing spaces stay in a line's characters but do not count
 * in its width. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"
#include "engine/io/Utf8.h"
#include "engine/ui/FontMetrics.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {
struct StyledChar {
    char32_t cp;
    Color color;
    float size;
    bool bold;
    bool italic;
};

// Reads two digits per channel in either case; six digits leave alpha at 255. For example ff8000
// gives 255, 128, 0, 255. On failure out is untouched.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int byte = 0;
        for (size_t j = i; j < i + 2; ++j) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[j])));
            int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
            if (d < 0) return false;
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    out = Color::FromBytes(v[0], v[1], v[2], v[3]);
    return true;
}

bool ParseColor(std::string_view value, Color& out) {
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return ParseHexColor(value.substr(1), out);
    struct Named {
        const char* name;
        Color color;
    };
    // Names match exactly, including case, so a tag with Red is not a colour and stays visible as
    // text.
    static const Named kNamed[] = {
        {"black", Color::black()},
        {"white", Color::white()},
        {"red", Color::red()},
        {"green", Color(0, 0.5f, 0)},
        {"lime", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color(1, 1, 0)},
        {"orange", Color(1, 0.647f, 0)},
        {"grey", Color::gray()},
        {"gray", Color::gray()},
        {"cyan", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)},
        {"purple", Color(0.5f, 0, 0.5f)},
        {"brown", Color(0.647f, 0.165f, 0.165f)},
    };
    for (const Named& n : kNamed)
        if (value == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Splits rich text into styled characters; a tag that does not parse stays
// text.
std::vector<StyledChar> Style(std::string_view text, const TextSettings& s) {
    std::vector<StyledChar> out;
    // Colours and sizes are stacks whose bottom entry comes from the settings. Closing tags pop
    // only above that entry, so back() is always valid.
    std::vector<Color> colors{s.color};
    std::vector<float> sizes{s.fontSize};
    // Counters rather than flags, so that nested tags work: in <b><b>x</b>y</b> the y is still
    // bold.
    int bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic ? 1 : 0;
    int italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic ? 1 : 0;
    // A closing tag cannot go below these, so a stray </b> in a bold label shows as text and does
    // not end the label's own bold.
    const int baseBold = bold, baseItalic = italic;
    size_t i = 0;
    while (i < text.size()) {
        if (s.richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag == "b")
                    ++bold;
                else if (tag == "/b" && bold > baseBold)
                    --bold;
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i" && italic > baseItalic)
                    --italic;
                else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c))
                    colors.push_back(c);
                else if (tag == "/color" && colors.size() > 1)
                    colors.pop_back();
                else if (tag.substr(0, 5) == "size=") {
                    // strtof needs a terminated string, which a string_view does not promise.
                    // Requiring end to reach the terminator rejects values such as 20px.
                    std::string number(tag.substr(5));
                    char* end = nullptr;
                    float size = std::strtof(number.c_str(), &end);
                    if (!number.empty() && end && *end == '\0' && size > 0 && size < 10000)
                        sizes.push_back(size);
                    else
                        handled = false;
                } else if (tag == "/size" && sizes.size() > 1)
                    sizes.pop_back();
                else
                    handled = false;
                // When a tag is not handled, only its < is emitted below and scanning resumes at
                // the next character. In <x<b> the first < and the x become text, then <b> still
                // takes effect.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t length = 0;
        char32_t cp = Utf8::DecodeAt(text, i, length);
        i += length;
        // Folds \r\n and a lone \r into one \n, the only line break BreakLines knows.
        if (cp == U'\r') {
            if (i < text.size() && text[i] == '\n') ++i;
            cp = U'\n';
        }
        out.push_back({cp, colors.back(), sizes.back(), bold > 0, italic > 0});
    }
    return out;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters a line must not begin with, and ones it must not end with.
bool NoBreakBefore(char32_t c) {
    static const std::u32string kClosing = U"，。、；：？！）》」』】〉”’…%,.;:?!)]}";
    return kClosing.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
    static const std::u32string kOpening = U"（《「『【〈“‘([{";
    return kOpening.find(c) != std::u32string::npos;
}

// May a line break fall between a and b?
bool BreakBetween(char32_t a, char32_t b) {
    // Tested before the space rule, so a closing bracket after a space still does not start a
    // line.
    if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
    // In a run of spaces the only break is after the last one.
    if (IsSpace(a)) return !IsSpace(b);
    return IsWideCharacter(a) || IsWideCharacter(b);
}

struct RawLine {
    std::vector<StyledChar> chars;
    float width = 0;
};

float Advance(const FontMetrics& font, const StyledChar& c) {
    return font.Advance(c.cp, c.size, c.bold);
}

float TrimmedWidth(const FontMetrics& font, const std::vector<StyledChar>& chars) {
    size_t end = chars.size();
    while (end > 0 && IsSpace(chars[end - 1].cp))
        --end;
    float w = 0;
    for (size_t i = 0; i < end; ++i)
        w += Advance(font, chars[i]);
    return w;
}

// The width of the line so far is kept as it grows (summed left to right, as
// TrimmedWidth sums it), so a line of n characters costs n advances, not n * n / 2:
// a shared level text of a hundred thousand symbols is one such line.
struct LineWidth {
    float all = 0;     // every advance so far
    float trimmed = 0; // up to the last character that is not a space
    void Add(const StyledChar& c, float advance) {
        all += advance;
        // Inner spaces are counted once a visible character follows. With advances 5, 3, 5, 3 for
        // a, space, b, space, all ends at 16 and trimmed at 13.
        if (!IsSpace(c.cp)) trimmed = all;
    }
    static LineWidth Of(const FontMetrics& font, const std::vector<StyledChar>& chars) {
        LineWidth w;
        for (const StyledChar& c : chars)
            w.Add(c, Advance(font, c));
        return w;
    }
};

// A maxWidth of 0 or less means no limit, leaving only \n to end lines.
std::vector<RawLine> BreakLines(const std::vector<StyledChar>& chars, const FontMetrics& font,
                                float maxWidth) {
    // Starting with one line means empty text yields one empty line, and lines.back() is always
    // valid.
    std::vector<RawLine> lines(1);
    LineWidth width;
    std::optional<size_t> lastBreak; // index in the current line where it may be cut
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        RawLine& line = lines.back();
        if (c.cp == U'\n') {
            line.width = width.trimmed;
            lines.emplace_back();
            width = {};
            lastBreak.reset();
            continue;
        }
        if (!line.chars.empty() && BreakBetween(line.chars.back().cp, c.cp)) lastBreak = line.chars.size();
        float advance = Advance(font, c);
        float wanted = width.trimmed + (IsSpace(c.cp) ? 0 : advance);
        // Spaces never trigger a wrap, and an empty line accepts its first character however
        // narrow the limit.
        if (maxWidth > 0 && wanted > maxWidth + 1e-3f && !line.chars.empty() && !IsSpace(c.cp)) {
            // Without an allowed break the word is split right before c. With 10 per character and
            // a limit of 40, "ab cd" overflows at d: the break is at index 3, so the first line
            // measures 20 without its space and cd moves down.
            size_t cut = lastBreak && *lastBreak > 0 ? *lastBreak : line.chars.size();
            RawLine next;
            next.chars.assign(line.chars.begin() + static_cast<long>(cut), line.chars.end());
            line.chars.resize(cut);
            line.width = TrimmedWidth(font, line.chars);
            // The spaces at the cut belong to neither line.
            while (!next.chars.empty() && IsSpace(next.chars.front().cp))
                next.chars.erase(next.chars.begin());
            // May reallocate lines, which invalidates the reference line; from here on use
            // lines.back().
            lines.push_back(std::move(next));
            lastBreak.reset();
            RawLine& current = lines.back();
            width = LineWidth::Of(font, current.chars);
            // The old break index counted from the start of the previous line, so breaks are
            // searched again in the carried-over characters, the last one winning.
            for (size_t k = 1; k < current.chars.size(); ++k)
                if (BreakBetween(current.chars[k - 1].cp, current.chars[k].cp)) lastBreak = k;
            if (!current.chars.empty() && BreakBetween(current.chars.back().cp, c.cp))
                lastBreak = current.chars.size();
        }
        lines.back().chars.push_back(c);
        width.Add(c, advance);
    }
    lines.back().width = width.trimmed;
    return lines;
}
} // namespace

std::string StripRichText(std::string_view text) {
    // The defaults have richText on, so tags are removed; line breaks come out as \n.
    TextSettings s;
    std::string out;
    for (const StyledChar& c : Style(text, s))
        Utf8::Append(out, c.cp);
    return out;
}

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Rect& rect) {
    TextLayoutResult result;
    std::shared_ptr<const FontMetrics> fontPtr = settings.font ? settings.font : FontMetrics::Default();
    const FontMetrics& font = *fontPtr;
    std::vector<StyledChar> chars = Style(text, settings);

    for (const RawLine& l : BreakLines(chars, font, 0))
        result.preferredWidth = std::max(result.preferredWidth, l.width);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && rect.width > 0;
    std::vector<RawLine> lines = BreakLines(chars, font, wrap ? rect.width : 0);

    const float spacing = settings.lineSpacing > 0 ? settings.lineSpacing : 1.0f;
    std::vector<float> heights, ascents;
    float total = 0;
    for (const RawLine& l : lines) {
        // An empty line has no characters to measure, so it takes the height of the base size.
        float size = settings.fontSize;
        if (!l.chars.empty()) {
            // Starting from 0 lets a line made up only of smaller <size> text be lower than the
            // base size.
            size = 0;
            for (const StyledChar& c : l.chars)
                size = std::max(size, c.size);
        }
        heights.push_back(font.LineHeight(size) * spacing);
        ascents.push_back(font.Ascent(size));
        total += heights.back();
    }
    // Summed before truncation, so it includes lines that are dropped below; best fit in Text
    // relies on this.
    result.preferredHeight = total;

    // Lines below the rectangle are dropped when truncating, but never the first.
    size_t shown = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // With lines of 20 and a rectangle 50 high, the third would reach 60, so two are
            // shown.
            if (i > 0 && used + heights[i] > rect.height + 1e-3f) {
                shown = i;
                result.truncated = true;
                break;
            }
            used += heights[i];
        }
    }
    float shownHeight = 0;
    for (size_t i = 0; i < shown; ++i)
        shownHeight += heights[i];

    // Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, giving
    // column 2 and row 1. Reordering the enum breaks this.
    const int a = static_cast<int>(settings.alignment);
    const int column = a % 3, row = a / 3;
    // The upper edge of the block of shown lines; dropped lines do not shift the alignment.
    float top = row == 0 ? rect.yMax()
                         : (row == 1 ? rect.center().y + shownHeight * 0.5f : rect.yMin() + shownHeight);
    for (size_t i = 0; i < shown; ++i) {
        const RawLine& l = lines[i];
        TextLine out;
        out.height = heights[i];
        // The ascent is not scaled by the line spacing, so extra spacing falls below the text.
        out.baseline = top - ascents[i];
        out.width = l.width;
        out.firstGlyph = static_cast<int>(result.glyphs.size());
        // l.width leaves out trailing spaces, so centring and right alignment follow the visible
        // text; the spaces' glyphs run on past it.
        float x = column == 0 ? rect.xMin()
                              : (column == 1 ? rect.center().x - l.width * 0.5f : rect.xMax() - l.width);
        for (const StyledChar& c : l.chars) {
            float advance = Advance(font, c);
            result.glyphs.push_back({c.cp, {x, out.baseline}, advance, c.size, c.color, c.bold, c.italic});
            x += advance;
        }
        out.glyphCount = static_cast<int>(result.glyphs.size()) - out.firstGlyph;
        result.lines.push_back(out);
        top -= heights[i];
    }
    return result;
}
