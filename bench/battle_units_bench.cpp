// The round's units: building a round of 48 squad units and 12 mobs (the slots of the last round
// are freed and reused), and one frame of Tick and ApplyBuffsChanges over 150 units, which should
// allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/testing/units_rig.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/units/unit_arena.h"
#include "bench/support/alloc_counter.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace {

using namespace ORV::Battle;

// Two benchmarks cover different levels of the unit code. The first drives a client of a UnitsRig
// through its controller: battle start and the squad updates made here come once, then each
// iteration starts a new round and finishes its preparation. The second skips the controller, puts
// 150 units straight into a UnitArena and times the per-frame calls through their handles.
std::vector<std::shared_ptr<Payloads::SquadUpdateData>> FullHalves() {
    std::vector<std::shared_ptr<Payloads::SquadUpdateData>> updates;
    for (std::int32_t player = 1; player <= 2; ++player) {
        std::vector<Payloads::SquadUnitInfo> squad;
        for (std::int32_t row = 0; row < 4; ++row) {
            for (std::int32_t col = 0; col < 6; ++col) {
                // Ids stay apart per player: player 1 gets 200 to 223, player 2 gets 400 to 423.
                const std::int32_t id = player * 200 + row * 6 + col;
                squad.push_back(Testing::UnitsRig::Record(id, 1 + (row + col) % 6, player, {row, col}));
            }
        }
        updates.push_back(Testing::UnitsRig::Update(player, squad));
    }
    return updates;
}

void BM_BuildRoundOf48UnitsAnd12Mobs(benchmark::State& s) {
    Platform::NullLogSink quiet;
    // The previous sink is kept and put back at the end, since quiet is a local and must not stay
    // installed after the function returns.
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    Testing::UnitsRig rig({{1, Logic::Team::Blue, 0}, {2, Logic::Team::Red, 0}});
    Payloads::PlayerStartBattleData start;
    for (std::int32_t i = 0; i < 12; ++i) start.Mobs.emplace_back(Logic::Coords(3 + i % 2, i % 6), 5);
    auto& client = rig.At(0);
    client.Controller->OnBattleStarted(start);
    for (const auto& update : FullHalves()) client.Controller->OnSquadUpdate(*update);
    std::int32_t round = 0;
    for (auto _ : s) {
        // The round number rises with each iteration, and the context learns of the round before
        // the controller does.
        client.Context->OnRoundStarted(round++);
        client.Controller->OnRoundStarted(client.SelfId);
        client.Controller->OnRoundPreparationFinished();
        benchmark::DoNotOptimize(client.Manager.Units.data());
    }
    s.counters["units"] = static_cast<double>(client.Manager.Units.size());
    // Read after many rounds: if freed slots were not reused, this would grow with the iteration
    // count while units stayed the same.
    s.counters["slots"] = static_cast<double>(client.Manager.Arena.Capacity());
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_BuildRoundOf48UnitsAnd12Mobs);

void BM_TickAndApplyBuffsOf150Units(benchmark::State& s) {
    auto card = Testing::MakeUnitCard({});
    Logic::UnitArena arena;
    std::vector<Logic::UnitHandle> units;
    for (std::int32_t i = 0; i < 150; ++i) {
        auto handle = arena.Add(Testing::MakeUnit(*card, nullptr));
        Logic::BattleUnitInitConf conf(i + 1);
        conf.Team = i % 2 == 0 ? Logic::Team::Blue : Logic::Team::Red;
        conf.BuffFactor = 1;
        arena.Get(handle)->Init(conf);
        arena.Get(handle)->RoundInit();
        units.push_back(handle);
    }
    std::int32_t frame = 0;
    // There is no warm-up frame, so allocations of the first frame do count, spread over the runs:
    // 10 of them over 1000 frames show as 0.01.
    const auto before = Bench::AllocationCount();
    std::int64_t runs = 0;
    for (auto _ : s) {
        ++frame;
        // Every unit ticks before any unit applies its buff changes. Merging the two loops would
        // let the first unit apply changes before the second had ticked.
        for (auto handle : units) arena.Get(handle)->Tick(frame);
        for (auto handle : units) arena.Get(handle)->ApplyBuffsChanges(frame);
        ++runs;
    }
    s.counters["allocs/frame"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(runs);
}
BENCHMARK(BM_TickAndApplyBuffsOf150Units);

}  // namespace
