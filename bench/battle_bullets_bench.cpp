// Bullets in flight over a 150-unit fight: 75 Blue shooters fire in turns at 75 Red units that
// stand across the upper half, so that some 40 bullets are always in the air and each frame
// sweeps every one of them over its column. After the first second nothing should allocate.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/bullets/bullet_manager.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/units/unit_arena.h"
#include "bench/support/alloc_counter.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"

namespace {

using namespace ORV::Battle;

// Runs a fight in which bullets are the only thing that moves: units are placed once, and the step
// lambda advances the bullets and then fires the next few shooters. NoBuffs and the hit callbacks
// stand in for the rest of the battle, doing nothing or only counting, so a hit sets off no
// further work here. Sixty untimed steps fill the air with bullets before the allocation count
// begins.
struct NoBuffs final : Logic::IBulletBuffs {
    void ApplyBuffs(const ServerData::CardBullets&, Logic::BattleUnit&, Logic::BattleUnit&, Platform::Math::Vector3) override {}
};

void BM_BulletFrameOf150UnitFight(benchmark::State& s) {
    Testing::ManualBattleClock clock;
    Logic::BattleContext context(Testing::SampleRules(), clock);
    context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
    Grid::NumericBattleground view({6, 8}, {0, 0, 0}, 1.0f, 1.0f);
    Testing::FakeIndicatorPool pool;
    Grid::SlotManager slots(
        context, view, pool, [](const std::function<void(const Logic::Coords&)>&) {},
        [](std::int32_t) -> const ServerData::Cards* { return nullptr; });
    auto card = Testing::MakeUnitCard({.Melee = false});
    card->AttackDistance = 10;
    card->AttackLines = 1;
    ServerData::CardBullets row;
    row.Id = 1;
    row.Speed = 6;
    Logic::UnitArena arena;
    std::vector<Logic::UnitHandle> units;
    // A side's 75 units share 24 cells, three or four to a cell. Unit 40 is Blue on row (40 / 6) %
    // 4 = 2, column 4; unit 100 is Red on row 4 + 16 % 4 = 4, column 4. Both sides cover all six
    // columns, so each shooter has targets ahead.
    for (std::int32_t i = 0; i < 150; ++i) {
        auto handle = arena.Add(Testing::MakeUnit(*card, nullptr));
        // This reference is used only until the next Add; later code goes through the handle
        // again.
        Logic::BattleUnit& unit = *arena.Get(handle);
        const bool blue = i < 75;
        const std::int32_t col = i % 6;
        const std::int32_t rowIndex = blue ? (i / 6) % 4 : 4 + (i / 6) % 4;
        unit.UniqId = i + 1;
        unit.Team = blue ? Logic::Team::Blue : Logic::Team::Red;
        unit.LogicCoords = {rowIndex, col};
        unit.LogicPosition = slots.GetLogicPosition(rowIndex, col);
        unit.LogicDirection = blue ? Platform::Math::Vector3::Up() : Platform::Math::Vector3::Down();
        // The far end of the unit's own column: row 7 for Blue, row 0 for Red.
        unit.LogicTargetCoords = {blue ? 7 : 0, col};
        units.push_back(handle);
    }
    NoBuffs buffs;
    Managers::BulletManager bullets(arena, units, slots, buffs, Managers::BulletSettings{});
    std::int64_t hits = 0;
    // Both callbacks are made once, outside the step, so firing does not build them anew. They
    // hold hits by reference.
    const DTO::BulletCastleHit onCastle = [&hits](const Logic::BattleBullet&) { ++hits; };
    const DTO::BulletEnemyHit onEnemy = [&hits](const Logic::BattleBullet&, Logic::BattleUnit&) { ++hits; };
    std::int32_t frame = 0;
    auto step = [&] {
        ++frame;
        bullets.RoundFrameTick();
        // Each shooter fires once in 30 frames. Frame 1 fires units 1, 31 and 61; frame 20 fires
        // only 20 and 50, as 80 is past the Blue units. That is 75 shots in 30 frames, 2.5 a frame
        // on average. Firing comes after the tick, so a new bullet first moves in the next frame.
        for (std::int32_t i = frame % 30; i < 75; i += 30) {
            bullets.CreateBullets(*arena.Get(units[static_cast<std::size_t>(i)]), 6, onCastle, onEnemy);
        }
    };
    // Sixty frames are two full turns of all the shooters.
    for (int i = 0; i < 60; ++i) step();
    const auto before = Bench::AllocationCount();
    std::int64_t runs = 0;
    for (auto _ : s) {
        step();
        ++runs;
    }
    s.counters["allocs/frame"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(runs);
    // The bullets in the air after the last frame, not an average over the run.
    s.counters["bullets"] = static_cast<double>(bullets.Bullets().size());
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BulletFrameOf150UnitFight);

}  // namespace
