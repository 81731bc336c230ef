#pragma once
// How a squad unit shows up on the preparation grid: the appear flash at its cell, the view
// growing from nothing with a small overshoot, then the level-up looks of the unit and of the
// neighbours its card buffs. Placement controllers call these; they only draw.

#include "platform/tween/tween_player.h"

namespace Platform::Engine {
class Transform;
}
namespace ORV::Data {
class BattleSettings;
}
namespace ORV::Battle::Grid {
class SlotManager;
class SquadUnit;
}  // namespace ORV::Battle::Grid

namespace ORV::Battle::Views {

class UnitView;

class BattleUtils {
public:
    static constexpr float AppearOvershoot = 1.065f;
    static constexpr float AppearGrowTime = 0.1f;
    static constexpr float AppearSettleTime = 0.16666667f;

    BattleUtils() = delete;

    // Puts an effect object on the view's place, at the view's full scale.
    static void SetUnitPositionAndScale(Platform::Engine::Transform& transform, const UnitView& view);

    // Nothing for a unit without a view. The level-up step runs when the scale has settled, for
    // the unit as the grid then holds it (none when it has left the grid).
    static void AnimateSquadUnitAppear(Grid::SquadUnit& squadUnit, Grid::SlotManager& slotManager,
                                       const Data::BattleSettings& battleSettings,
                                       Platform::Tween::TweenPlayer& player = Platform::Tween::TweenPlayer::Default());

    // The unit's own level-up when buffed, and that of every grid unit in its card's buff areas
    // at its cell; a unit without a view shows none, its neighbours still do.
    static void AnimateLevelUpIfNeed(Grid::SquadUnit& squadUnit, Grid::SlotManager& slotManager);
};

}  // namespace ORV::Battle::Views
