// The opponents' ghosts of a 10-unit squad shown at a preparation start (goal: 200 µs), drawn by
// pooled unit views on the designer's field.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/views/battleground_layout.h"
#include "battle/views/battleground_view.h"
#include "battle/views/buff_indicator_view.h"
#include "battle/views/unit_view.h"
#include "battle_client/controllers/opponent_squad_controller.h"
#include "battle_client/views/unit_ghost_views.h"
#include "bench/support/alloc_counter.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace {

using namespace ORV::Battle;
using Modules::Streams::Core::Streams;

// Loops until the queue is empty, since a handler may raise further events while one is being
// processed. Handlers that kept raising events without end would keep this from returning.
void Deliver() {
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
}

// Each iteration raises a round start and drains the queue, so the measured time includes the
// event delivery as well as the showing itself.
void BM_GhostsOfTenUnitsShownAtAPreparationStart(benchmark::State& state) {
    Platform::NullLogSink quiet;
    // The quiet sink is a local variable, so the previous sink has to be put back before this
    // function ends; otherwise the log would keep a pointer to a destroyed object.
    Platform::ILogSink* previous = Platform::Log::SetSink(&quiet);
    Platform::ClientContext client;
    Platform::ClientContext::Scope current(client);
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    Testing::ManualBattleClock battleClock;
    Logic::BattleContext context(Testing::SampleRules(), battleClock);
    (void)context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1));
    context.SetSeats({{1, Logic::Team::Blue, 0, 1, 0}, {2, Logic::Team::Red, 0, 1, 0}}, 1);
    std::vector<std::shared_ptr<ServerData::Cards>> cards;
    for (std::int32_t id = 1; id <= 5; ++id) cards.push_back(Testing::MakeSquadCard(id, {{0, 1}, {1, 0}}));
    auto cardOf = [&cards](std::int32_t id) -> const ServerData::Cards* {
        // Ids start at 1 and indices at 0, so id 5 reads cards[4]; an id outside 1 to 5 yields
        // null instead of reading past the vector.
        return id >= 1 && id <= 5 ? cards[static_cast<std::size_t>(id - 1)].get() : nullptr;
    };
    Views::BattlegroundView field(Views::BattlegroundLayout::Trapezoid(), {Logic::FightMode::Duel, 8, 6, 1});
    Views::BuffIndicatorPool indicators(24);
    Grid::SlotManager slots(context, field, indicators, {}, cardOf);
    Logic::BattleManager manager;
    Controllers::InputManager input;
    Views::UnitViewTemplate look;
    // Each call of this factory makes a new view. It holds the template by reference, so the
    // template must be declared first and outlive the views.
    Views::UnitGhostViews views(
        [&look](const ServerData::Cards&) { return std::make_shared<Views::UnitView>(look, Views::UnitViewDeps{}); });
    Controllers::OpponentSquadController ghosts(Controllers::OpponentSquadDeps{
        context, manager, slots, input, 1, {}, cardOf, &views, &driver, 0.5f});

    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(1, 0, false, {}));
    std::vector<Payloads::SquadUnitInfo> squad;
    for (std::int32_t i = 0; i < 10; ++i) {
        Payloads::SquadUnitInfo unit;
        unit.UniqId = 10200 + i;
        // Ten units share five cards: units 2 and 7 both get card 3.
        unit.CardUnitId = 1 + i % 5;
        unit.OwnerId = 2;
        // Fills one line of six cells and then four of the next, without overlap: unit 7 stands at
        // (1, 1).
        unit.Coords = Logic::Coords(i / 6, i % 6);
        squad.push_back(unit);
    }
    // The units belong to player 2, while the controller was built for player 1, which makes them
    // an opponent's squad.
    Streams::RaiseLocal(NetGlobalEvent::SquadUpdate, Payloads::SquadUpdateData::Create(2, 0, squad));
    Deliver();
    Streams::Raise(UiEvent::PlayOpponentFadeOut, 0.0f);
    // One payload serves the warm-up and every iteration, so creating it is not counted.
    const auto start = Payloads::PlayerStartRoundData::Create(1, 1, false, {});
    // The first showing fills the pool.
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, start);
    Deliver();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, start);
        Deliver();
    }
    state.counters["allocs/start"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // Rejects the result if the run ended without ten ghosts or if the first has no view, as the
    // timing would then describe less work than the name promises.
    if (!ghosts.Snapshot() || ghosts.Snapshot()->size() != 10 || !ghosts.Snapshot()->front()->View) {
        state.SkipWithError("the ghosts were not shown");
    }
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_GhostsOfTenUnitsShownAtAPreparationStart);

}  // namespace
