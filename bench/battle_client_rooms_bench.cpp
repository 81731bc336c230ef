// The session's relay costs over loopback nats-servers: a duel room manager's join or create,
// from the connect to the joined callback (goal: at most 200 ms), and the region measurement of
// four servers, from the home scene's trigger to the fourth ping stored (goal: at most 100 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/time/battle_time_manager.h"
#include "battle_client/gate/room_event_gate.h"
#include "battle_client/matching/duel_photon_manager.h"
#include "battle_client/matching/photon_regions_manager.h"
#include "battle_client/matching/relay_server_time.h"
#include "core/env/app_context.h"
#include "data/content/test_amf.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"

namespace {

using namespace ORV::Battle;

// Both benchmarks drive the relay by hand: a loop calls Service, RunFrame and Tick until the state
// it waits for is there, a flag set by the joined callback or four stored pings. The duel
// benchmark builds a new relay client and manager for each join, so connecting is part of what it
// times. The ping benchmark keeps one client and one manager and resets the profile's last update
// time between passes.
struct Joined final : Platform::Relay::IMatchmakingCallbacks {
    bool Done = false;
    void OnJoinedRoom() override { Done = true; }
};

}  // namespace

static void BM_DuelJoinOrCreateOverNats(benchmark::State& state) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::SteadyClock clock;
    Platform::Engine::FrameDriver driver(clock);
    Platform::Relay::RelaySettings settings;
    settings.Regions = {{"eu", Platform::Relay::Testing::SharedNatsServer().Url()}};
    ServerData::GameSettings game;
    game.JoinAttemptsLimit = 3;
    game.RoomWaitingTime = 60.0f;
    ORV::Data::UserInfo user;
    user.Id.SetValue(1);
    int room = 0;
    // The tick count sets this run's rooms apart from those of another run on the shared server,
    // as `room` starts from 0 again. With the stem bench-77 the rooms are bench-77-1, bench-77-2
    // and so on.
    const std::string stem = "bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    for (auto _ : state) {
        state.PauseTiming();
        auto relay = Platform::Relay::MakeNatsRelayClient(settings, clock);
        Controllers::RelayServerTime serverTime(*relay);
        Managers::EngineRealTime realTime;
        Managers::BattleTimeManager time(serverTime, realTime);
        Controllers::RoomEventGate gate([] { return 0; });
        Controllers::DuelPhotonManager manager({*relay, user, &game, time, gate});
        Joined joined;
        // Registered before StartOnline, so that the joined callback cannot come before there is a
        // listener for it.
        relay->AddMatchmakingTarget(joined);
        Logic::EsrvRoomInfo info;
        info.RoomId = stem + "-" + std::to_string(++room);
        // Names the one region that the settings above give a server.
        info.Region = "eu";
        Logic::RoomPlayerInfo self;
        self.UserId = 1;
        info.Players = {self};
        state.ResumeTiming();
        manager.StartOnline(info);
        while (!joined.Done) {
            relay->Service();
            driver.RunFrame();
            manager.Tick();
        }
        state.PauseTiming();
        // `joined` is declared after the relay and so destroyed before it; taking it out here
        // keeps the relay from being left with a listener that is gone.
        relay->RemoveMatchmakingTarget(joined);
        manager.Stop();
        manager.Dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuelJoinOrCreateOverNats)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

static void BM_RegionPingsOfFourServers(benchmark::State& state) {
    std::vector<std::unique_ptr<Platform::Relay::Testing::NatsServer>> servers;
    Platform::Relay::RelaySettings settings;
    // The vector keeps the four servers alive for the whole benchmark. An address is read once its
    // server has started, and all four are in the settings before the relay client is made from
    // them.
    for (const char* code : {"eu", "us", "asia", "sa"}) {
        servers.push_back(std::make_unique<Platform::Relay::Testing::NatsServer>());
        servers.back()->Start();
        settings.Regions[code] = servers.back()->Url();
    }
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::SteadyClock clock;
    Platform::Engine::FrameDriver driver(clock);
    ORV::Data::Storage store;
    using namespace ORV::Data::Testing;
    store.AddFileBinary("battlePassSettings", Encode(Obj({{"id", 1}, {"minTutorialPhaseIndex", 0}})));
    store.AddFileBinary("matchSettings", Encode(Obj({{"id", 1}, {"photonPingsUpdateCooldown", 60}})));
    ORV::Data::UserInfo user;
    user.SetStorage(&store);
    ORV::Project::AppContext app;
    ORV::Data::Tweaks tweaks;
    auto relay = Platform::Relay::MakeNatsRelayClient(settings, clock);
    Controllers::PhotonRegionsManager manager(*relay, user, app, tweaks);
    for (auto _ : state) {
        // Puts the last update back to a default time, so that the cooldown of 60 set above does
        // not hold back a measurement that follows the previous one at once.
        user.LastPingsUpdateTime = Platform::DateTime();
        manager.OnBaseLoaded();
        // The 4 is the number of region codes listed above; with a fifth region the wait would end
        // one ping early.
        while (manager.RegionsPings().size() < 4) {
            relay->Service();
            driver.RunFrame();
            manager.Tick();
        }
        state.PauseTiming();
        relay->Service();
        state.ResumeTiming();
    }
    manager.Dispose();
}
BENCHMARK(BM_RegionPingsOfFourServers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
