/*
 * Arranges children in a grid of equal cells, in a horizontal and then a vertical pass. The first
 * step of each pass reports the sizes the grid asks for, and the cells are placed once both
 * dimensions are known. Column and row counts come from the constraint, or from how many cells fit
 * the rectangle when neither is fixed.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace Platform::UI {

namespace {

// Rounds up: 7 children in lines of 3 need (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// How many cells of the given size fit into the inner space (at least one).
int Fitting(float space, float cell, float spacing) {
    // N cells have only N - 1 gaps, so one spacing is added to the space: 100 wide with cells of
    // 30 and gaps of 5 gives 105 / 35 = 3. The small extra keeps an exact fit from being rounded
    // down to one cell fewer.
    const float step = cell + spacing;
    // Cells without extent would divide by zero; a huge count puts them on one line instead.
    if (step <= 0.0f) return 1 << 20;
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step)));
}

}  // namespace

Math::Vector2 GridLayoutGroup::Cell() const { return {std::max(CellSize.X, 0.0f), std::max(CellSize.Y, 0.0f)}; }

int GridLayoutGroup::Count() const { return std::max(ConstraintCount, 1); }

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(ArrangedChildren().size());
    const Math::Vector2 cell = Cell();
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (Constraint == ConstraintKind::FixedColumnCount) {
            minColumns = preferredColumns = Count();
        } else if (Constraint == ConstraintKind::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, Count());
        } else {
            // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum
            // stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        }
        const float min = Padding.Horizontal() + (cell.X + Spacing.X) * static_cast<float>(minColumns) - Spacing.X;
        const float preferred = Padding.Horizontal() + (cell.X + Spacing.X) * static_cast<float>(preferredColumns) - Spacing.X;
        SetTotals(0, {std::max(min, 0.0f), std::max(preferred, min), 0.0f});
        return;
    }
    int rows = 1;
    if (Constraint == ConstraintKind::FixedColumnCount) {
        rows = CeilDiv(n, Count());
    } else if (Constraint == ConstraintKind::FixedRowCount) {
        rows = Count();
    } else {
        // Reads the current width, so the horizontal pass must have sized the rectangle first.
        rows = CeilDiv(n, Fitting(RectSize(0) - Padding.Horizontal(), cell.X, Spacing.X));
    }
    const float height = Padding.Vertical() + (cell.Y + Spacing.Y) * static_cast<float>(rows) - Spacing.Y;
    SetTotals(1, {std::max(height, 0.0f), std::max(height, 0.0f), 0.0f});
}

void GridLayoutGroup::SetLayout(int axis) {
    // The width is known once the horizontal pass is over; cells are placed on the second.
    if (axis == 0) return;
    const std::vector<RectTransform*> children = ArrangedChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Math::Vector2 cell = Cell();

    int columns = 1;
    int rows = 1;
    if (Constraint == ConstraintKind::FixedColumnCount) {
        columns = Count();
        rows = CeilDiv(n, columns);
    } else if (Constraint == ConstraintKind::FixedRowCount) {
        rows = Count();
        columns = CeilDiv(n, rows);
    } else {
        columns = Fitting(RectSize(0) - Padding.Horizontal(), cell.X, Spacing.X);
        rows = Fitting(RectSize(1) - Padding.Vertical(), cell.Y, Spacing.Y);
    }

    const bool byRows = StartAxis == Axis::Horizontal;
    const int perLine = std::max(1, byRows ? columns : rows);
    const int lines = CeilDiv(n, perLine);
    // Counts only occupied columns and rows, so alignment applies to the cells in use: with room
    // for 6 columns and 4 children filled by rows, the block is 4 wide. The clamps need n to be at
    // least 1, which the early return ensures.
    const int usedColumns = byRows ? std::clamp(columns, 1, n) : std::clamp(columns, 1, lines);
    const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, n);

    const float width = static_cast<float>(usedColumns) * cell.X + static_cast<float>(usedColumns - 1) * Spacing.X;
    const float height = static_cast<float>(usedRows) * cell.Y + static_cast<float>(usedRows - 1) * Spacing.Y;
    const float startX = StartOffset(0, width);
    const float startY = StartOffset(1, height);
    const bool fromRight = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    const bool fromBottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 per line, child 4 lands at column 1, row 1 when filling by rows, and at column 1,
        // row 1 mirrored across the axes when filling by columns.
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        // Mirrors the index within the used block: of 3 columns, 0 becomes 2, so filling starts at
        // the right edge.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, startX + (cell.X + Spacing.X) * static_cast<float>(x), cell.X);
        SetChildAlongAxis(*children[i], 1, startY + (cell.Y + Spacing.Y) * static_cast<float>(y), cell.Y);
    }
}

}  // namespace Platform::UI
