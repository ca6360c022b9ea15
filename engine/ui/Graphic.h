#pragma once
// Something a canvas draws and a pointer can hit: the base of Image and Text.
// A graphic with raycastTarget receives pointer events for its object and, by
// bubbling, for the objects above it; one without is looked through.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour to draw with: color × the tint of the control it shows × the alpha
    // of the canvas groups above it.
    Color drawColor() const;
    // Whether a screen point falls on this graphic's own shape (its rectangle);
    // a round control may narrow it.
    virtual bool HitTest(Vector2 screenPoint) const;
    // HitTest, and not cut away by a clipping rectangle or a non-blocking canvas
    // group above it.
    bool Raycast(Vector2 screenPoint) const;
    // The screen rectangle the RectMask2Ds above it leave visible; false when
    // nothing clips it.
    bool GetClipRect(Rect& screenRect) const;
    // The size it would like in a layout, canvas units.
    virtual Vector2 PreferredSize() const;

    // A graphic takes part in ray casts while enabled; a subclass that overrides
    // these calls them.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Selectable;
    Ref<Selectable> _tintedBy;
};
