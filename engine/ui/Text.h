#pragma once
// A text label: the goal and ban lines, the countdown, the guide pages.
//
//   Text* line = go->AddComponent<Text>();
//   line->text = "引导猫到达指定位置";
//   line->fontSize = 25;
//   line->color = Color(0, 0, 0, 1);
//   line->alignment = TextAnchor::MiddleLeft;
//
// The layout is computed when asked for (by the renderer, a layout group, a test)
// and cached until a field or the rectangle changes.
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include <string>

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    // Shrinks the font (down to resizeTextMinSize) until the text fits, and grows
    // it up to resizeTextMaxSize where there is room.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    std::shared_ptr<const FontMetrics> font; // null: FontMetrics::Default()

    const TextLayoutResult& Layout() const;
    // The font size the layout used (differs from fontSize with best fit).
    float layoutFontSize() const;
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 PreferredSize() const override;

private:
    TextSettings Settings(float size) const;
    struct Cache {
        std::string text;
        TextSettings settings;
        Rect rect;
        const FontMetrics* font = nullptr;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool valid = false;
        float usedSize = 0;
        TextLayoutResult result;
    };
    mutable Cache _cache;
};
