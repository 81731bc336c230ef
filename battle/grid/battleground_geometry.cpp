/*
 * Computes cell positions, castle lines and touch hits from an origin and a slot size alone. A
 * cell's position is its centre, with the origin at the centre of row 0, column 0; the mirror and
 * the touch test both build on that.
 */
#include "battle/grid/battleground_geometry.h"

#include <cmath>

namespace ORV::Battle::Grid {

using Platform::Math::Vector3;

NumericBattleground::NumericBattleground(Logic::FieldSize size, Vector3 origin, float slotWidth, float slotHeight,
                                         float fieldScale)
    : _size(size), _origin(origin), _slotWidth(slotWidth), _slotHeight(slotHeight), _fieldScale(fieldScale) {}

// Each castle line lies one slot beyond the outermost row centre. With origin 0, slot height 2 and
// 10 rows, the centres run from 0 to 18 and the lines are at -2 and 20.
float NumericBattleground::PlayerCastleLine() const { return _origin.Y - _slotHeight; }

float NumericBattleground::OpponentCastleLine() const {
    return _origin.Y + _slotHeight * static_cast<float>(_size.y);
}

Vector3 NumericBattleground::GetNormalViewPosition(std::int32_t row, std::int32_t col) const {
    return {_origin.X + _slotWidth * static_cast<float>(col), _origin.Y + _slotHeight * static_cast<float>(row),
            _origin.Z};
}

Vector3 NumericBattleground::GetInvertViewPosition(Vector3 p) const {
    // The point mirrored about the field's centre.
    const float cx = _origin.X + _slotWidth * static_cast<float>(_size.x - 1) / 2.0f;
    // Size minus one, because the centre is taken between the first and last cell centres: 5 rows
    // of height 2 from 0 give 4, so 0 maps to 8 and back.
    const float cy = _origin.Y + _slotHeight * static_cast<float>(_size.y - 1) / 2.0f;
    return {cx + (cx - p.X), cy + (cy - p.Y), p.Z};
}

// Half a slot is added since positions are centres: with width 2 and origin 0, x from -1 up to but
// not including 1 is column 0. Flooring, unlike a plain cast, sends -1.5 to column -1 and so off
// the field.
Logic::Coords NumericBattleground::GetCoords(Vector3 p) const {
    const float col = std::floor((p.X - _origin.X + _slotWidth / 2.0f) / _slotWidth);
    const float row = std::floor((p.Y - _origin.Y + _slotHeight / 2.0f) / _slotHeight);
    // Far off the field (or NaN): no cell, and no out-of-range conversion.
    if (!(std::fabs(col) < 1.0e6f && std::fabs(row) < 1.0e6f)) return {};
    const Logic::Coords cell(static_cast<std::int32_t>(row), static_cast<std::int32_t>(col));
    return cell.IsInside(_size) ? cell : Logic::Coords();
}

void NumericBattleground::HighlightCell(const Logic::Coords& coords, HighlightType type) {
    Highlights.push_back({coords, type});
}

}  // namespace ORV::Battle::Grid
