/*
 * Places children in equal cells, in rows or columns. GetGridSize settles the column and row
 * counts from the constraint or, when flexible, from the room in the current rectangle;
 * PreferredSize and SetLayout both build on it. SetLayout then aligns the block of occupied cells
 * inside the padding and gives each child its position and cell size.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/core/LentVector.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

namespace {
int CellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0) return 1;
    // A line of cells has one gap fewer than cells, so one gap is added to the space: 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps rounding error from
    // losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
} // namespace

// Both counts come out at least 1, even with no children, so callers can divide by them.
void GridLayoutGroup::GetGridSize(int& columns, int& rows) const {
    const int n = LayoutChildCount();
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = std::max(1, CeilDiv(n, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = std::max(1, CeilDiv(n, rows));
    } else if (startAxis == Axis::Horizontal) {
        columns = CellsThatFit(r.width - padding.left - padding.right, cellSize.x, spacing.x);
        rows = std::max(1, CeilDiv(n, columns));
    } else {
        rows = CellsThatFit(r.height - padding.top - padding.bottom, cellSize.y, spacing.y);
        columns = std::max(1, CeilDiv(n, rows));
    }
}

// A layout pass is skipped while these values stay the same, so a new grid setting that affects
// placement must be added here too.
void GridLayoutGroup::AppendLayoutInputs(LayoutInputs& inputs) const {
    LayoutGroup::AppendLayoutInputs(inputs);
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y})
        inputs.Add(v);
    inputs.Add(static_cast<int>(startCorner));
    inputs.Add(static_cast<int>(startAxis));
    inputs.Add(static_cast<int>(constraint));
    inputs.Add(constraintCount);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int columns = 1, rows = 1;
    GetGridSize(columns, rows);
    const int n = LayoutChildCount();
    if (axis == 0) {
        // A flexible column count follows the current width, so using it here would make the
        // preferred width depend on itself. A near-square is asked for instead: 10 children give 4
        // columns.
        int c = constraint == Constraint::Flexible && startAxis == Axis::Horizontal
                    ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))
                    : columns;
        return padding.left + padding.right + cellSize.x * c + spacing.x * std::max(0, c - 1);
    }
    return padding.top + padding.bottom + cellSize.y * rows + spacing.y * std::max(0, rows - 1);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    LentVector<RectTransform*> lent(_keptChildren);
    std::vector<RectTransform*>& children = *lent;
    LayoutChildren(children);
    if (!rt || children.empty()) return;
    int columns = 1, rows = 1;
    GetGridSize(columns, rows);
    const int n = static_cast<int>(children.size());
    const bool byRow = startAxis == Axis::Horizontal;
    const int perLine = byRow ? columns : rows;
    // Only occupied cells count, so 2 children in a 5-column grid are aligned as a block 2 wide.
    const int usedX = byRow ? std::min(columns, n) : CeilDiv(n, rows);
    const int usedY = byRow ? CeilDiv(n, columns) : std::min(rows, n);
    const Rect r = rt->rect();
    const float needX = cellSize.x * usedX + spacing.x * (usedX - 1);
    const float needY = cellSize.y * usedY + spacing.y * (usedY - 1);
    const float startX = padding.left + (r.width - padding.left - padding.right - needX) * AlignmentOnAxis(0);
    const float startY = padding.top + (r.height - padding.top - padding.bottom - needY) * AlignmentOnAxis(1);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = byRow ? i % perLine : i / perLine;
        int y = byRow ? i / perLine : i % perLine;
        // Mirrors within the occupied block: with 7 children in 3 columns from the upper right,
        // the last one sits alone at the right of the third row.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (cellSize.x + spacing.x) * x,
                          cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (cellSize.y + spacing.y) * y,
                          cellSize.y);
    }
}
