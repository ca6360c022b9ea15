#pragma once
// A sprite (or a plain colour when there is none) filling its rectangle: simple,
// 9-sliced, or filled to a share — the countdown bar, the attention gauge.
//
//   Image* bar = go->AddComponent<Image>();
//   bar->type = Image::Type::Filled;
//   bar->fillMethod = Image::FillMethod::Horizontal;
//   bar->SetFillAmount(89.0f / 90.0f);
//
// Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
// the corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 the
// edge Bottom 0, Left 1, Top 2, Right 3; Radial360 the side of the centre where
// the fill starts, Bottom 0, Right 1, Top 2, Left 3. Clockwise as seen on screen.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMesh.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true; // a sliced image without its middle is a frame
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Kept within 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    // Geometry to draw, in the rectangle's local space.
    UIMesh BuildMesh() const;
    Vector2 PreferredSize() const override;

private:
    float _fillAmount = 1.0f;
};
