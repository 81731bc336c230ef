/*
 * Measures the time and the heap allocations of admitting one squad update through the message
 * gate. The duel is built first, the gate then gets pointers to its context, teams and manager,
 * and a single ready-made event goes through the gate again and again. Building the squad and the
 * event therefore stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/players/player_factory.h"
#include "battle_client/gate/message_gate.h"
#include "bench/support/alloc_counter.h"

namespace {

using namespace ORV::Battle;

// A duel of players 1 (Blue) and 2 (Red), actors 1 and 2, actor 1 the master.
struct Duel {
    Duel() {
        auto fill = Testing::SampleFill(Logic::FightMode::Duel, 1);
        // The zero-based team follows from the id: player 1 gets 0 and player 2 gets 1, in the
        // seat and in the ready data alike.
        for (std::int32_t id : {1, 2}) {
            Logic::RoomPlayerInfo info;
            info.UserId = id;
            info.TeamId = id - 1;
            fill.RoomInfo.Players.push_back(info);
            Payloads::PlayerReadyData ready;
            ready.PlayerId = id;
            ready.Team = id - 1;
            ready.PhotonUserId = "user " + std::to_string(id);
            readies.push_back(ready);
        }
        context.Fill(fill);
        for (const auto& ready : readies) teams.AddPlayer(ready);
        teams.Init(false);
    }
    // Runs before the members are destroyed, so the manager, context and factory still exist while
    // the teams are disposed of.
    ~Duel() { teams.Dispose(); }

    std::vector<Payloads::PlayerReadyData> readies;
    Testing::ManualBattleClock clock;
    Logic::BattleContext context{Testing::SampleRules(), clock};
    Logic::BattleManager manager;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Logic::Teams teams{manager, context, factory,
                       [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
                       {},
                       1};
};

// A squad of six units from its own player, as every client receives one per change.
void BM_GateAdmitsASquadUpdate(benchmark::State& state) {
    Duel duel;
    // The duel is declared before the gate, so the pointers stay valid for as long as the gate
    // lives. For actor 2 the last callback gives "user 2", the same string the duel stored as that
    // player's PhotonUserId.
    Controllers::MessageGate gate({&duel.context, &duel.teams, &duel.manager, [] { return 1; }, [] { return true; },
                                   [](int actor) { return "user " + std::to_string(actor); }});
    std::vector<Payloads::SquadUnitInfo> squad;
    for (std::int32_t i = 0; i < 6; ++i) {
        Payloads::SquadUnitInfo unit;
        unit.UniqId = 600 + i;
        unit.CardUnitId = 10 + i;
        unit.OwnerId = 2;
        // The second coordinate differs for each of the six units, so no two share a cell: unit 5
        // stands at (1, 5).
        unit.Coords = Logic::Coords(i % 4, i % 6);
        squad.push_back(unit);
    }
    const Platform::Relay::EventData event{Payloads::SquadUpdateData::Code, Payloads::SquadUpdateData::Create(2, 6, squad),
                                           2};
    // Doubles as a warm-up: what only the first admission allocates falls before the counter is
    // read.
    if (!gate.Admit(event)) state.SkipWithError("the squad was refused");
    const auto before = Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(gate.Admit(event));
    state.counters["allocs/msg"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GateAdmitsASquadUpdate);

}  // namespace
