#pragma once
// The designer's layout of the battle scene's field: the full grid of cell pictures, drawn
// narrowing towards the top (columns by rows, the top row first), the corners the camera keeps
// in view, the castle lines, the paddings, the per-mode offsets and the highlight colours. The
// battleground view builds both the logic geometry and the view mapping from these numbers.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Views {

struct BattlegroundLayout {
    using Vector3 = Platform::Math::Vector3;

    static constexpr std::int32_t DesignerRows = 10;
    static constexpr std::int32_t DesignerCols = 6;

    // Cells[col][designerRow]; a missing picture is absent. Designer row 0 is the top one.
    std::vector<std::vector<std::optional<Vector3>>> Cells{};
    Vector3 BottomLeftPoint{};
    Vector3 TopRightPoint{};
    float PlayerCastleLine = 0;
    float OpponentCastleLine = 0;
    float CameraPaddingTop = 2.33f;
    float CameraPaddingBottom = 3.32f;
    float CameraPaddingLeft = 0;
    float CameraPaddingRight = 0;
    Platform::Math::Vector2 LogicFieldOffset{-0.1f, 0};
    float VerticalDistortion = -0.25f;
    Platform::Math::Vector2 LogicFieldOffsetCoop{-0.1f, 0};
    float VerticalDistortionCoop = -0.25f;
    Platform::Math::Color ColorHero{0.25f, 0.75f, 1, 1};
    Platform::Math::Color ColorBuff{0, 1, 0, 1};
    Platform::Math::Color ColorHint{1, 1, 0, 1};
    Platform::Math::Color ColorPing{1, 1, 1, 1};

    std::int32_t Cols() const { return static_cast<std::int32_t>(Cells.size()); }
    std::int32_t Rows() const { return Cells.empty() ? 0 : static_cast<std::int32_t>(Cells.front().size()); }

    // A trapezoid of `cols` by `rows` pictures, as the scene draws it: rows 1 apart, each row
    // from the bottom narrower by `narrowing` on either side; the bottom row spans `bottomWidth`.
    static BattlegroundLayout Trapezoid(std::int32_t cols = DesignerCols, std::int32_t rows = DesignerRows,
                                          float bottomWidth = 5.0f, float narrowing = 0.08f);
};

}  // namespace ORV::Battle::Views
