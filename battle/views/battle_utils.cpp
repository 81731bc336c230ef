/*
 * Runs the appear animation as two scale tweens in a row, then shows level-ups. The first tween's
 * completion starts the second, whose completion looks the unit up on the grid again and calls
 * AnimateLevelUpIfNeed. The callbacks hold the view weakly, so a view that is gone ends the chain
 * quietly. The slot manager and the tween player are held by plain address and must outlive the
 * animation.
 */
#include "battle/views/battle_utils.h"

#include <memory>

#include "battle/grid/slot_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle/views/unit_view.h"
#include "data/facts/battle_settings.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweener.h"

namespace ORV::Battle::Views {

namespace {

using Platform::Math::Vector3;

UnitView* ViewOf(const Grid::SquadUnit& unit) { return dynamic_cast<UnitView*>(unit.View.get()); }

void PlayLevelUp(const Grid::SquadUnit& unit) {
    if (UnitView* view = ViewOf(unit)) view->PlayLevelUp();
}

// The grid's unit shown by `view`; the tween may outlive the squad unit it started for.
Grid::SquadUnit* FindOnGrid(Grid::SlotManager& slots, const Grid::ISquadUnitView* view) {
    for (const auto& slot : slots.Slots.Slots) {
        if (slot.Unit != nullptr && slot.Unit->View.get() == view) return slot.Unit;
    }
    return nullptr;
}

Platform::Tween::Tween ScaleTo(const std::shared_ptr<UnitView>& view, Vector3 end, float seconds,
                               Platform::Tween::TweenPlayer& player) {
    // Lets the view die while the tween runs; the getter then answers zero and the setter does
    // nothing.
    std::weak_ptr<UnitView> weak = view;
    return Platform::Tween::To<Vector3>(
               [weak] {
                   auto v = weak.lock();
                   return v ? v->Scale : Vector3{};
               },
               [weak](Vector3 scale) {
                   if (auto v = weak.lock()) v->Scale = scale;
               },
               end, seconds, player)
        .SetTarget(view.get());
}

}  // namespace

void BattleUtils::SetUnitPositionAndScale(Platform::Engine::Transform& transform, const UnitView& view) {
    transform.SetPosition(view.Position);
    transform.SetLocalScale(view.MaxScale);
}

void BattleUtils::AnimateSquadUnitAppear(Grid::SquadUnit& squadUnit, Grid::SlotManager& slotManager,
                                         const Data::BattleSettings& battleSettings,
                                         Platform::Tween::TweenPlayer& player) {
    std::shared_ptr<UnitView> view = std::dynamic_pointer_cast<UnitView>(squadUnit.View);
    if (!view) return;
    // The flash is optional: with no pool, or no effect from it, the view still grows.
    if (FxPool* pool = view->Effects()) {
        if (PooledFx* fx = pool->Get(pool->Take(battleSettings.FxEnemyAppearNew.Path))) {
            fx->Position = slotManager.GetNormalViewPosition(squadUnit.Coords.Row, squadUnit.Coords.Col);
            fx->Scale = view->MaxScale;
        }
    }
    // Hides the view at once, before the first tween step, and is where the growth starts.
    view->Scale = {0, 0, 0};
    Grid::SlotManager* slots = &slotManager;
    std::weak_ptr<UnitView> weak = view;
    // With a MaxScale of 2 the view grows to 2 * 1.065 = 2.13 in 0.1 s, then settles back to 2.
    ScaleTo(view, view->MaxScale * AppearOvershoot, AppearGrowTime, player).OnComplete([weak, slots, &player] {
        auto grown = weak.lock();
        if (!grown) return;
        // MaxScale is read again here, so a change made during the growth decides the final size.
        ScaleTo(grown, grown->MaxScale, AppearSettleTime, player).OnComplete([weak, slots] {
            auto settled = weak.lock();
            if (!settled) return;
            if (Grid::SquadUnit* unit = FindOnGrid(*slots, settled.get())) AnimateLevelUpIfNeed(*unit, *slots);
        });
    });
}

void BattleUtils::AnimateLevelUpIfNeed(Grid::SquadUnit& squadUnit, Grid::SlotManager& slotManager) {
    if (squadUnit.BuffCount > 0) PlayLevelUp(squadUnit);
    // The unit's own level-up has already played by now; only the neighbours need a card and a
    // cell in the squad area.
    if (squadUnit.Card == nullptr || !slotManager.IsInsideSquadArea(squadUnit.Coords)) return;
    for (const auto& area : slotManager.GetBuffAreas(*squadUnit.Card, squadUnit.Coords)) {
        const Grid::SquadUnit* neighbour = slotManager.Slots.At(area.Coords.Row, area.Coords.Col).Unit;
        // The neighbour's own BuffCount is not asked; standing in the area is enough.
        if (neighbour != nullptr) PlayLevelUp(*neighbour);
    }
}

}  // namespace ORV::Battle::Views
