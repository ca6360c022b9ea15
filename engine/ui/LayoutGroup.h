#pragma once
// Layout groups place the active children of their object: vertical stacking (the
// goal and ban lines), horizontal rows (tag labels), and grids (GridLayoutGroup.h).
// Layout runs with the event system's layout pass, before the frame's events and
// again before drawing; EventSystem::Get().UpdateLayout() runs it at once.
//
//   auto* lines = goalPanel->AddComponent<VerticalLayoutGroup>();
//   lines->spacing = 8;
//   lines->padding = {10, 10, 10, 10};
//   lines->childAlignment = TextAnchor::UpperLeft;
#include "engine/core/Component.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/TextLayout.h"
#include <vector>

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    // Children that take part: active, a RectTransform, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;
    void LayoutChildren(std::vector<RectTransform*>& out) const;
    int LayoutChildCount() const;
    // Places the children.
    virtual void SetLayout() = 0;
    // The size the group needs for its children along an axis (0 or 1).
    virtual float PreferredSize(int axis) const = 0;
    virtual float MinSize(int axis) const { return PreferredSize(axis); }
    // Every value SetLayout and PreferredSize read: its settings, its own
    // rectangle and its children (see LayoutInputs).
    virtual void AppendLayoutInputs(LayoutInputs& inputs) const;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Lists kept for the layout passes (see LentVector), so a pass allocates nothing.
    mutable std::vector<RectTransform*> _keptChildren;
    mutable std::vector<float> _keptSizes;
    mutable LayoutInputs::PartsCache _childParts;
    // Puts a child's rectangle at (pos from the left or top edge) with a size along an axis.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    float AlignmentOnAxis(int axis) const; // 0 start, 0.5 middle, 1 end
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // By default children take the size they ask for along the stacking axis (a
    // text line its height) and fill the group across it; an element that asks for
    // nothing keeps its own size.
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetLayout() override;
    float PreferredSize(int axis) const override;
    void AppendLayoutInputs(LayoutInputs& inputs) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool ForceExpands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    bool _vertical;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {
        childForceExpandWidth = false;
        childForceExpandHeight = true;
    }
};
