#pragma once
// What the placement asks of the units' views: a pooled view per card, its moves, scales and
// looks, and a bought unit's appearance.

#include <memory>

#include "battle/grid/screen_card_info.h"
#include "battle/grid/squad_unit.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Controllers {

// The units' views as the placement moves them; headless scenes keep none (every call is then
// a no-op and `Take` gives no view).
class IPlacementViews {
public:
    virtual ~IPlacementViews() = default;
    // A pooled view for the card, at rest.
    virtual std::shared_ptr<Grid::ISquadUnitView> Take(const Grid::ScreenCardInfo& card) = 0;
    virtual void Release(Grid::SquadUnit& unit) = 0;
    virtual void Place(Grid::SquadUnit& unit, Platform::Math::Vector3 position) = 0;
    virtual void MoveTo(Grid::SquadUnit& unit, Platform::Math::Vector3 position, float seconds) = 0;
    // To the unit's full size, or to nothing.
    virtual void ScaleTo(Grid::SquadUnit& unit, bool shown, float seconds) = 0;
    virtual void PlayLevelUp(Grid::SquadUnit& unit) = 0;
    // The appear effect, the scale-in and the creation sound of a bought unit.
    virtual void Appear(Grid::SquadUnit& unit) = 0;
    virtual void SetMovableLook(Grid::SquadUnit& unit, bool movable) = 0;
};

}  // namespace ORV::Battle::Controllers
