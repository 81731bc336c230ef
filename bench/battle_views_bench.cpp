// The views' two hot paths: the touch test over the full designer grid (every pointer sample
// of a drag asks it), and the sorting of 150 unit views the grid re-sorts on every squad change.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/views/battleground_view.h"
#include "battle/views/buff_indicator_view.h"
#include "battle/views/unit_view.h"

namespace {

using namespace ORV::Battle;

void BM_GetCoordsOnTheFullDesignerGrid(benchmark::State& s) {
    Views::BattlegroundView view(Views::BattlegroundLayout::Trapezoid(), {Logic::FightMode::Coop, 10, 6, 1});
    // A touch on the far corner cell: every cell is visited either way.
    const auto touch = view.GetNormalViewPosition(9, 5);
    for (auto _ : s) {
        benchmark::DoNotOptimize(view.GetCoords(touch));
    }
}
BENCHMARK(BM_GetCoordsOnTheFullDesignerGrid);

void BM_UpdateSortingLayersOf150Views(benchmark::State& s) {
    Testing::ManualBattleClock clock;
    Logic::BattleContext context(Testing::SampleRules(), clock);
    (void)context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
    Views::BattlegroundView field(Views::BattlegroundLayout::Trapezoid(), {Logic::FightMode::Duel, 8, 6, 1});
    Views::BuffIndicatorPool indicators(24);
    Grid::SlotManager slots(
        context, field, indicators, [](const std::function<void(const Logic::Coords&)>&) {},
        [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
    auto card = Testing::MakeUnitCard({});
    Views::UnitViewTemplate look;
    std::vector<std::unique_ptr<Grid::SquadUnit>> squad;
    std::vector<Grid::SquadUnit*> units;
    for (int i = 0; i < 150; ++i) {
        auto view = std::make_shared<Views::UnitView>(look, Views::UnitViewDeps{});
        view->Init(*card);
        view->SetPosition(field.GetNormalViewPosition(i % 8, i % 6));
        squad.push_back(std::make_unique<Grid::SquadUnit>(Grid::SquadUnitConf{.Card = card.get()}, view));
        units.push_back(squad.back().get());
    }
    for (auto _ : s) {
        slots.UpdateSortingLayers(units);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateSortingLayersOf150Views);

}  // namespace
