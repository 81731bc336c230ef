// The battle's per-frame work of the shared state and of the link to the master, on a co-op
// room of four players:
// - SharedStateController.Tick in a preparation with two picked turns running (goal: at most
//   2 µs, no allocation);
// - ConnectionController's frame once its first ping is answered: the relay's round-trip sample
//   and the overdue check (goal: at most 1 µs, no allocation).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/connection_controller.h"
#include "battle_client/controllers/fight_finish_guard.h"
#include "battle_client/controllers/shared_state_controller.h"
#include "bench/support/alloc_counter.h"

namespace {

using namespace ORV::Battle;

// Players 1 and 2 Blue, 3 and 4 Red; this client is player 2, not the master.
struct Coop {
    Coop() {
        auto fill = Testing::SampleFill(Logic::FightMode::Coop, 1);
        for (std::int32_t id : {1, 2, 3, 4}) {
            Logic::RoomPlayerInfo info;
            info.UserId = id;
            info.TeamId = id <= 2 ? 0 : 1;
            info.Order = (id - 1) % 2;
            fill.RoomInfo.Players.push_back(info);
        }
        context.Fill(fill);
        for (const auto& seat : fill.RoomInfo.Players) {
            Payloads::PlayerReadyData ready;
            ready.PlayerId = seat.UserId;
            ready.Team = seat.TeamId;
            ready.CoopOrder = seat.Order;
            ready.PhotonUserId = "user " + std::to_string(seat.UserId);
            teams.AddPlayer(ready);
        }
        teams.Init(false);
    }
    ~Coop() { teams.Dispose(); }

    Testing::ManualBattleClock clock;
    Logic::BattleContext context{Testing::SampleRules(), clock};
    Logic::BattleManager manager;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Logic::Teams teams{manager, context, factory,
                       [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
                       {},
                       2};
};

void BM_SharedStateTickWithFourPlayers(benchmark::State& state) {
    Coop coop;
    Payloads::SharedState shared;
    Controllers::FightFinishGuard guard;
    Controllers::SharedStateController controller(
        {coop.context, coop.teams, shared, guard, coop.clock, [] { return 0.0; }});
    controller.OnTeamsReady();
    for (std::int32_t id : {1, 2, 3, 4}) {
        controller.OnRoundStarted(*Payloads::PlayerStartRoundData::Create(id, 0, id % 2 == 1, {}));
    }
    if (shared.States.size() != 4 || !shared.IsPreparation) state.SkipWithError("no preparation of four players");
    controller.Tick();
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // A frame of 1/60 s; the preparation's clock wraps around without ending.
        coop.clock.Now += 16;
        controller.Tick();
        benchmark::DoNotOptimize(shared.PrepareTimer);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SharedStateTickWithFourPlayers);

void BM_ConnectionFrameAfterTheFirstPing(benchmark::State& state) {
    Coop coop;
    double now = 10.0;
    Controllers::ConnectionDeps deps{coop.context, coop.teams};
    deps.MasterPingInterval = 1.0f;
    deps.RealTime = [&now] { return now; };
    deps.IsRelayMaster = [] { return false; };
    deps.RelayRoundTripMs = [] { return 40; };
    Controllers::ConnectionController controller(std::move(deps));
    controller.OnTeamsReady();
    controller.Tick();
    now += 1.5;
    controller.Tick();
    if (controller.LastSentPingId() == 0) state.SkipWithError("no ping sent");
    controller.OnPingAccept(*Payloads::PlayerPingAcceptData::Create(controller.LastSentPingId()));
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // Frames inside one ping interval: what every frame between two pings does.
        now += 1e-9;
        controller.Tick();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (coop.context.WaitingForMaster.Value()) state.SkipWithError("the answered ping left it waiting");
}
BENCHMARK(BM_ConnectionFrameAfterTheFirstPing);

}  // namespace
