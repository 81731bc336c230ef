// The battle's per-message and per-placement work: a shared state of 4 players with 12 units and
// 8 shop cards each written and read back (after warm-up it should allocate nothing), the slot
// update of a full half, and the context, shared-state and grid digest.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/digest/battle_digests.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shared_state.h"
#include "bench/support/alloc_counter.h"
#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace {

using namespace ORV::Battle;

// Benchmarks battle data in two shapes: a shared state of plain values from FourPlayers, and a
// Half, which is a filled grid with its context, view and units. The write and read bench passes
// the state through one writer, one reader and two receiving states that are kept for the whole
// run, so their buffers can be used again. The slot bench repeats UpdateSlots on a Half, and the
// digest bench runs it once first so that there is a filled grid to digest. Both builders use
// fixed numbers only, so each run works on the same input.
Payloads::SharedState FourPlayers() {
    Payloads::SharedState state;
    state.States.resize(4);
    for (std::size_t p = 0; p < 4; ++p) {
        auto& player = state.States[p];
        player.PlayerId = static_cast<std::int32_t>(p + 1);
        player.SquadInfo.resize(12);
        for (std::size_t u = 0; u < 12; ++u) {
            player.SquadInfo[u].UniqId = static_cast<std::int32_t>(u + 1);
            player.SquadInfo[u].CardUnitId = 40 + static_cast<std::int32_t>(u);
            // Twelve units fill two rows of six: index 7 lands on row 7 / 6 = 1, column 7 % 6 = 1.
            player.SquadInfo[u].Coords = Logic::Coords(static_cast<std::int32_t>(u / 6), static_cast<std::int32_t>(u % 6));
        }
        player.ShopCards.resize(8);
        for (std::size_t c = 0; c < 8; ++c) player.ShopCards[c].CardId = 70 + static_cast<std::int32_t>(c);
    }
    return state;
}

void BM_SharedStateWriteRead(benchmark::State& s) {
    const auto state = FourPlayers();
    Modules::Network::NetworkWriter writer;
    Modules::Network::NetworkReader reader;
    Payloads::SharedState local = FourPlayers();
    Payloads::SharedState received;
    // There is no warm-up before this count, so what the first pass allocates is included and
    // thins out over the runs: 50 allocations over 10,000 runs show as 0.005. A figure that stays
    // at 1 or above as the runs grow means allocation in each pass.
    const auto before = Bench::AllocationCount();
    std::uint64_t runs = 0;
    for (auto _ : s) {
        // Back to the start before each write; without it the message would grow with each
        // iteration.
        writer.SeekZero();
        state.Serialize(writer);
        // The reader is pointed at the writer's bytes of this pass, so Deserialize has to finish
        // before the writer is used again.
        reader.Replace(writer.AsArraySegment().Bytes());
        received.Deserialize(reader);
        local.Fill(received);
        benchmark::DoNotOptimize(local.States[3].SquadInfo.data());
        ++runs;
    }
    s.counters["allocs/op"] = static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(runs);
}
BENCHMARK(BM_SharedStateWriteRead);

// Holds a grid with all 24 cells of four rows by six taken by units of one card. Members are built
// in the order declared, and that order matters: context takes clock, and slots takes context,
// view and pool. The units and the lookup lambda keep the address of card or of the Half itself,
// so a Half must stay where it was built.
struct Half {
    Half() : context(Testing::SampleRules(), clock), view({6, 8}, {0, 0, 0}, 1, 1) {
        context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
        context.SetSeats({{1, Logic::Team::Blue, 0, 1, 0}}, 1);
        card.Id = 1;
        card.BuffFactor = 0.25f;
        // Three offsets, so one unit's card reaches up to three neighbouring cells.
        for (auto [x, y] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 0}}) {
            auto buff = std::make_shared<ServerData::Cards::StructUnitBuff>();
            buff->X = x;
            buff->Y = y;
            card.Buffs.push_back(buff);
        }
        slots = std::make_unique<Grid::SlotManager>(context, view, pool, nullptr,
                                                    [this](std::int32_t) -> const ServerData::Cards* { return &card; });
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 6; ++col) {
                Grid::SquadUnitConf conf;
                conf.Card = &card;
                // Ids run from 1 to 24 with no repeats: row 2, column 3 gives 2 * 6 + 3 + 1 = 16.
                conf.UniqId = row * 6 + col + 1;
                units.push_back(std::make_unique<Grid::SquadUnit>(conf, std::make_shared<Testing::FakeUnitView>()));
                units.back()->SetCoords(Logic::Coords(row, col));
                // The plain pointers stay good while units grows, because the vector moves its
                // unique_ptrs and not the units they own.
                squad.push_back(units.back().get());
            }
        }
    }
    Testing::ManualBattleClock clock;
    Logic::BattleContext context;
    Grid::NumericBattleground view;
    Testing::FakeIndicatorPool pool;
    ServerData::Cards card;
    std::unique_ptr<Grid::SlotManager> slots;
    std::vector<std::unique_ptr<Grid::SquadUnit>> units;
    std::vector<Grid::SquadUnit*> squad;
};

void BM_UpdateSlotsFullHalf(benchmark::State& s) {
    Half half;
    for (auto _ : s) {
        // Emptied in each pass so that highlights of earlier passes do not pile up and slow later
        // ones.
        half.view.Highlights.clear();
        half.slots->UpdateSlots(half.squad);
        benchmark::DoNotOptimize(half.slots->Slots.Slots.data());
    }
}
BENCHMARK(BM_UpdateSlotsFullHalf);

void BM_Digest(benchmark::State& s) {
    Half half;
    half.slots->UpdateSlots(half.squad);
    const auto state = FourPlayers();
    for (auto _ : s) {
        // A new digest for each pass; a kept one would carry the values of earlier passes along.
        Digest::StateDigest digest(Digest::DigestScope::Full);
        Digest::DigestContext(digest, half.context);
        Digest::DigestSharedState(digest, state);
        Digest::DigestGrid(digest, half.slots->Slots);
        benchmark::DoNotOptimize(digest.Value());
    }
}
BENCHMARK(BM_Digest);

}  // namespace
