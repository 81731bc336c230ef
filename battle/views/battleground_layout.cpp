/*
 * Computes a trapezoid of cell positions centred on x = 0 and sets the corners and castle lines to
 * match.
 */
#include "battle/views/battleground_layout.h"

namespace ORV::Battle::Views {

BattlegroundLayout BattlegroundLayout::Trapezoid(std::int32_t cols, std::int32_t rows, float bottomWidth,
                                                   float narrowing) {
    BattlegroundLayout layout;
    layout.Cells.assign(static_cast<std::size_t>(cols), std::vector<std::optional<Vector3>>(static_cast<std::size_t>(rows)));
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::int32_t fromBottom = rows - 1 - i;
        // With the defaults the top row has fromBottom 9: width 5 - 2 * 0.08 * 9 = 3.56, so six
        // columns start at -1.78 in steps of 0.712.
        const float width = bottomWidth - 2 * narrowing * static_cast<float>(fromBottom);
        const float left = -width / 2;
        // A single column would divide by zero; it stands at the row's left end.
        const float step = cols > 1 ? width / static_cast<float>(cols - 1) : 0;
        for (std::int32_t c = 0; c < cols; ++c) {
            layout.Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                Vector3{left + step * static_cast<float>(c), static_cast<float>(fromBottom), 0};
        }
    }
    layout.BottomLeftPoint = {-bottomWidth / 2 - 0.5f, -0.5f, 0};
    layout.TopRightPoint = {bottomWidth / 2 + 0.5f, static_cast<float>(rows) - 0.5f, 0};
    // One unit beyond the outer rows, which lie at 0 and rows - 1.
    layout.PlayerCastleLine = -1;
    layout.OpponentCastleLine = static_cast<float>(rows);
    return layout;
}

}  // namespace ORV::Battle::Views
