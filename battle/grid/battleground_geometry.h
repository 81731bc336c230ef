#pragma once
// The battlefield's geometry as the grid reads it: the field origin and slot size in logic space,
// the view positions of cells, the castle lines, the touch test, and the cell highlights and the
// ping effect. NumericBattleground computes all of it from numbers, for headless battles.

#include <cstdint>
#include <vector>

#include "battle/logic/coords.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Grid {

enum class HighlightType : std::int32_t { Hero = 0, Buff = 1, Hint = 2 };

class IBattlegroundGeometry {
public:
    virtual ~IBattlegroundGeometry() = default;
    virtual Platform::Math::Vector3 Origin() const = 0;
    virtual float SlotWidth() const = 0;
    virtual float SlotHeight() const = 0;
    virtual float FieldScale() const = 0;
    virtual float PlayerCastleLine() const = 0;
    virtual float OpponentCastleLine() const = 0;
    virtual Platform::Math::Vector3 GetNormalViewPosition(std::int32_t row, std::int32_t col) const = 0;
    virtual Platform::Math::Vector3 GetNormalViewPosition(Platform::Math::Vector3 logicPosition) const = 0;
    virtual Platform::Math::Vector3 GetInvertViewPosition(Platform::Math::Vector3 logicPosition) const = 0;
    virtual Platform::Math::Vector3 GetViewVisualOffset(std::int32_t row, std::int32_t col) const = 0;
    // The view cell nearest a touch inside the field, else an unset cell.
    virtual Logic::Coords GetCoords(Platform::Math::Vector3 viewPosition) const = 0;
    virtual void ClearCellColors() = 0;
    virtual void HighlightCell(const Logic::Coords& coords, HighlightType type) = 0;
    virtual void ShowPingEffect(const Logic::Coords& coords) = 0;
};

// Logic space is view space for the normal orientation; the mirrored one turns the field about
// its centre. Highlights and pings are recorded for tests.
class NumericBattleground final : public IBattlegroundGeometry {
public:
    NumericBattleground(Logic::FieldSize size, Platform::Math::Vector3 origin, float slotWidth, float slotHeight,
                        float fieldScale = 1);

    Platform::Math::Vector3 Origin() const override { return _origin; }
    float SlotWidth() const override { return _slotWidth; }
    float SlotHeight() const override { return _slotHeight; }
    float FieldScale() const override { return _fieldScale; }
    float PlayerCastleLine() const override;
    float OpponentCastleLine() const override;
    Platform::Math::Vector3 GetNormalViewPosition(std::int32_t row, std::int32_t col) const override;
    Platform::Math::Vector3 GetNormalViewPosition(Platform::Math::Vector3 logicPosition) const override {
        return logicPosition;
    }
    Platform::Math::Vector3 GetInvertViewPosition(Platform::Math::Vector3 logicPosition) const override;
    Platform::Math::Vector3 GetViewVisualOffset(std::int32_t, std::int32_t) const override { return {}; }
    Logic::Coords GetCoords(Platform::Math::Vector3 viewPosition) const override;
    void ClearCellColors() override { ++ClearCount; }
    void HighlightCell(const Logic::Coords& coords, HighlightType type) override;
    void ShowPingEffect(const Logic::Coords& coords) override { LastPing = coords; }

    struct Highlight {
        Logic::Coords Cell;
        HighlightType Type;
    };
    std::vector<Highlight> Highlights;  // since the last ClearCellColors
    int ClearCount = 0;
    Logic::Coords LastPing;

private:
    Logic::FieldSize _size;
    Platform::Math::Vector3 _origin;
    float _slotWidth;
    float _slotHeight;
    float _fieldScale;
};

}  // namespace ORV::Battle::Grid
