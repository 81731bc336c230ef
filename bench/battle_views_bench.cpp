// The views' hot paths: the touch test over the full designer grid (every pointer sample of a
// drag asks it), the sorting of 150 unit views the grid re-sorts on every squad change, and one
// frame of the 150-unit fight with views attached (main loop, flashes, effects), with the
// allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/loop/testing/loop_field.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/views/battleground_view.h"
#include "battle/views/buff_indicator_view.h"
#include "battle/views/fx_pool.h"
#include "battle/views/loop_views.h"
#include "battle/views/unit_view.h"
#include "bench/support/alloc_counter.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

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

// The loop benchmark's steady fight (walking, melee, castle hits that harm nobody) of `count`
// units, each drawn by a unit view; one engine frame of the views' main loop per round frame.
void LoopFrameWithViews(benchmark::State& s, std::int32_t count) {
    Platform::NullLogSink quiet;
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    Platform::ClientContext client;
    Platform::ClientContext::Scope current(client);
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    Views::FxPool fx;
    driver.AddTickable(fx);
    // Pools filled at battle start, as the game fills them.
    for (const char* name : {"hit", "death-front", "death-back"}) fx.Register(name, 0.5f, std::max(256, 2 * count));
    Views::LoopViews views({.Fx = &fx, .DamageEffect = "hit", .DeathEffectFront = "death-front",
                            .DeathEffectBack = "death-back"});
    Views::UnitViewTemplate look;
    look.FrontSkeleton = std::make_shared<Platform::Animation::SkeletonData>(
        std::vector<Platform::Animation::AnimationInfo>{{"idle", 1.0f}, {"walk", 1.0f}, {"atack", 0.5f}});
    look.BackSkeleton = look.FrontSkeleton;
    look.DamageEffectCurve = Platform::Animation::AnimationCurve({{0, 1}, {0.2f, 0}});
    look.DeathEffectCurve = Platform::Animation::AnimationCurve({{0, 1}, {0.5f, 0}});
    Testing::LoopField field({.CastleHp = 1000000000, .Views = &views, .Recording = false});
    field.Field.Views = [&](const ServerData::Cards& card) {
        auto view = std::make_unique<Views::UnitView>(
            look, Views::UnitViewDeps{.Context = &field.Field.Context, .Fx = &fx, .HpInCell = 100});
        view->Init(card);
        return view;
    };
    const ServerData::Cards* cards[] = {&field.Card(ServerData::CardType::Unit, 1, 0, 1.5f),
                                        &field.Card(ServerData::CardType::Unit, 2, 0, 2),
                                        &field.Card(ServerData::CardType::Unit, 1, 0, 3)};
    for (std::int32_t i = 0; i < count / 2; ++i) {
        const std::int32_t col = i % 6;
        const std::int32_t row = (i / 6) % 3;
        const std::int32_t hp = 1000000000;
        field.Add({.Id = 1 + i, .Team = Logic::Team::Blue, .Cell = {row, col}, .Card = cards[i % 3], .Hp = hp});
        field.Add({.Id = 1001 + i, .Team = Logic::Team::Red, .Cell = {7 - row, col}, .Card = cards[(i + 1) % 3], .Hp = hp});
    }
    for (auto handle : field.Field.Manager.Units) {
        if (auto* unit = field.Field.Manager.Get(handle)) unit->View().ShowFace(Logic::UnitFace::Front, 1);
    }
    field.StartFight();
    // One engine frame, then the loop's ticks until the next round frame ran.
    auto next = [&] {
        clock.Advance(1.0 / 60);
        driver.RunFrame();
        const std::int32_t frame = field.Frame();
        while (field.Frame() == frame) field.TickAt(field.Field.Clock.Now + 1);
    };
    for (std::int32_t i = 0; i < 300; ++i) next();
    const std::uint64_t allocations = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : s) {
        next();
        ++frames;
    }
    s.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - allocations) / static_cast<double>(frames > 0 ? frames : 1);
    const auto units = static_cast<double>(field.Field.Manager.Units.size());
    s.counters["units"] = units;
    s.counters["unit"] = benchmark::Counter(units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    s.counters["effects"] = static_cast<double>(fx.InUse());
    driver.RemoveTickable(fx);
    Platform::Log::SetSink(previous);
}

void BM_LoopFrameOf150UnitsWithViews(benchmark::State& s) { LoopFrameWithViews(s, 150); }
BENCHMARK(BM_LoopFrameOf150UnitsWithViews)->Unit(benchmark::kMicrosecond);

// The same fight from 10 to 1,200 units: `unit` is the seconds per unit and frame.
void BM_SteadyFightWithViews(benchmark::State& s) { LoopFrameWithViews(s, static_cast<std::int32_t>(s.range(0))); }
BENCHMARK(BM_SteadyFightWithViews)->Arg(10)->Arg(50)->Arg(150)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
