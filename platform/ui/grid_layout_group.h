#pragma once
// A layout group that arranges its children in a grid of equal cells, filling rows (or columns,
// by StartAxis) from StartCorner. The column count follows the width unless Constraint fixes
// the number of columns or rows.

#include "platform/math/vector2.h"
#include "platform/ui/layout_group.h"

namespace Platform::UI {

class GridLayoutGroup final : public Engine::ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class ConstraintKind { Flexible, FixedColumnCount, FixedRowCount };

    Math::Vector2 CellSize{100.0f, 100.0f};
    Math::Vector2 Spacing;
    Corner StartCorner = Corner::UpperLeft;
    Axis StartAxis = Axis::Horizontal;
    ConstraintKind Constraint = ConstraintKind::Flexible;
    int ConstraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
    bool ControlsChildSize(int) const override { return true; }

private:
    Math::Vector2 Cell() const;
    int Count() const;
};

}  // namespace Platform::UI
