#pragma once
// Children in a grid of equal cells: the level buttons.
//
//   auto* grid = content->AddComponent<GridLayoutGroup>();
//   grid->cellSize = {300, 300};
//   grid->spacing = {40, 40};
//   grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
//   grid->constraintCount = 5;
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the children take at the current width.
    void GetGridSize(int& columns, int& rows) const;
    void SetLayout() override;
    float PreferredSize(int axis) const override;
    void AppendLayoutInputs(LayoutInputs& inputs) const override;
};
