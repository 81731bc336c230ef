// The bot's cell choice on a co-op half and the statistics' damage hook for the events that
// record nothing (opponents hitting the castle): time per call and allocations per call.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "battle/bots/bot_behaviour.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/players/player.h"
#include "battle/stats/statistic_manager.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/units/unit_arena.h"
#include "bench/support/alloc_counter.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace {

using namespace ORV::Battle;
using Logic::Coords;

// Sets up two battle objects with everything they need and calls one method of each in a loop,
// with time and allocations reported per call. CoopHalf builds a bot's whole surroundings in its
// constructor, from context, grid and card to settings and a starting squad, and leaves the bot
// activated and ready for CalcCoords. The damage bench needs much less: an arena with one
// attacker, and a StatisticManager for a different player. Both count allocations from just before
// the loop, after the set-up is done.
struct CoopHalf {
    Testing::ManualBattleClock BattleClock;
    // The initializers run in the order of declaration, so BattleClock has to stand above Context,
    // and Clock above Driver.
    Logic::BattleContext Context{Testing::SampleRules(), BattleClock};
    Grid::NumericBattleground View{{6, 8}, {0, 0, 0}, 1.0F, 1.0F};
    Testing::FakeIndicatorPool Pool;
    std::shared_ptr<ServerData::Cards> Card = std::make_shared<ServerData::Cards>();
    // An optional, because it can be made only once the constructor has filled the context and the
    // card.
    std::optional<Grid::SlotManager> Slots;
    ServerData::Bot Row;
    ServerData::BotSettings Settings;
    // The fixed seed gives each new CoopHalf the same run of random numbers, so repeated runs make
    // the same choices.
    Platform::Random::Generator Engine{3};
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Logic::Player BotPlayer{Logic::ShopRules{}};
    // Declared last and so destroyed first, while the services it was given pointers to still
    // exist.
    std::optional<Logic::BotBehaviour> Bot;

    CoopHalf() {
        Context.Fill(Testing::SampleFill(Logic::FightMode::Coop, 1));
        // Two Blue seats make the half shared; the bot takes the second, as player 2.
        Context.SetSeats({{1, Logic::Team::Blue, 0, 1, 0}, {2, Logic::Team::Blue, 1, 1, 0}}, 1);
        Card->Id = 1;
        for (int line : {1, 2, 3}) {
            auto data = std::make_shared<ServerData::Cards::LineData>();
            data->Line = static_cast<ServerData::Cards::LineData::LineInfoE>(line);
            Card->Lines.push_back(data);
        }
        for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {-1, 0}}) {
            auto buff = std::make_shared<ServerData::Cards::StructUnitBuff>();
            buff->X = x;
            buff->Y = y;
            Card->Buffs.push_back(buff);
        }
        Slots.emplace(Context, View, Pool, Grid::MobCells{}, [this](std::int32_t) { return Card.get(); });
        Row.SelectMostBuffedCellPossibility = 1.0F;
        // Two entries of equal weight, 0.5 each, so neither kind of choice is favoured.
        for (auto k : {ServerData::Bot::BotPosData::ConsistencyEnumE::best, ServerData::Bot::BotPosData::ConsistencyEnumE::normal}) {
            auto entry = std::make_shared<ServerData::Bot::BotPosData>();
            entry->Consistency = k;
            entry->Weight = 0.5F;
            Row.Possibilities.push_back(entry);
        }
        Settings.PCardValue = 10;
        Settings.PBuffValue = 3;
        Settings.PBuff2Value = 5;
        Logic::BotServices s;
        // The services are pointers and lambdas into this object, so a CoopHalf must not be copied
        // or moved once built.
        s.Context = &Context;
        s.Slots = &*Slots;
        // Both lookups give the same card or row whatever the id, so the ids used below need no
        // tables behind them.
        s.Cards = [this](std::int32_t) { return Card.get(); };
        s.BotRow = [this](std::int32_t) { return &Row; };
        s.Settings = &Settings;
        s.Routines = &Driver.Routines();
        s.Engine = &Engine;
        BotPlayer.PlayerId = 2;
        Bot.emplace(std::move(s));
        Bot->Init(1, BotPlayer);
        std::vector<ORV::Battle::Payloads::SquadUnitInfo> squad;
        // Units 1, 3 and 5 stand on row 1 at columns 0, 2 and 4. The free cells between them have
        // neighbours, which gives the buff offsets something to weigh.
        for (int c = 0; c < 6; c += 2) {
            ORV::Battle::Payloads::SquadUnitInfo unit;
            unit.UniqId = c + 1;
            unit.CardUnitId = 1;
            unit.Coords = Coords(1, c);
            squad.push_back(unit);
        }
        Bot->Activate(&squad, false);
    }
};

void BM_CalcCoordsCoopHalf(benchmark::State& state) {
    CoopHalf half;
    // One call before the count starts, so that what only a first call allocates is left out of
    // allocs/op.
    half.Bot->CalcCoords(*half.Card);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(half.Bot->CalcCoords(*half.Card));
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CalcCoordsCoopHalf);

void BM_DamageThatRecordsNothing(benchmark::State& state) {
    Testing::ManualBattleClock clock;
    Logic::BattleContext context{Testing::SampleRules(), clock};
    context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
    Logic::UnitArena arena;
    Testing::RecordingUnitEvents events;
    Testing::UnitCardSetup setup;
    auto card = Testing::MakeUnitCard(setup);
    auto unit = Testing::MakeUnit(*card, &events);
    // Must differ from the 7 given to the StatisticManager below: that makes the attacker an
    // opponent. It is set here because the next line moves the unit into the arena, and from then
    // on it is reached by its handle.
    unit->OwnerId = 9;
    const Logic::UnitHandle attacker = arena.Add(std::move(unit));
    Logic::StatisticManager stats(context, arena, 7, {});
    Logic::BattleUnitDamageInfo info;
    info.Attacker = attacker;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        stats.OnBattleUnitDamage(info);
        // The hook returns nothing that could be kept alive, so this makes the compiler treat
        // memory as read and written and keep the call's effects.
        benchmark::ClobberMemory();
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                     static_cast<double>(state.iterations()));
    // Adds a rate of calls per second to the report.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DamageThatRecordsNothing);

}  // namespace
