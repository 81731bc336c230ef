/*
 * Runs several complete matching clients in one process against either an in-process relay or a
 * NATS server. AddClient wires a relay client, battle clock, gate and both room managers inside a
 * context of their own, and records the events heard there as strings. Frame then moves time and
 * every client forward one step, and RunUntil and RunFor repeat it. Clients are addressed by the
 * index AddClient returned, and an unknown index throws from at(). The functions at the end build
 * rooms and match bodies as test input.
 */
#include "battle_client/matching/testing/room_bench.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "battle_client/gate/room_event_gate.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/matching/coop_photon_manager.h"
#include "battle_client/matching/duel_photon_manager.h"
#include "battle_client/matching/relay_server_time.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;

// InProcess is set only for the in-process kind; Steady and Nats are used only for the other one.
struct RoomBench::Relays {
    std::unique_ptr<Platform::Relay::InProcessRelay> InProcess;
    Platform::SteadyClock Steady;
    Platform::Relay::RelaySettings Nats;
};

// One simulated player. Lambdas made in AddClient keep references to this object, so it has to
// stay at one address; the bench therefore holds it by unique_ptr, and a growing client list
// doesn't move it.
struct RoomBenchClient {
    Platform::ClientContext Context;
    Platform::ManualClock FrameClock{100.0};
    std::unique_ptr<Platform::Engine::FrameDriver> Driver;
    ORV::Data::UserInfo User;
    // Before the relay client, which reads it.
    Platform::Relay::RelayFaultPlan Faults;
    std::unique_ptr<Platform::Relay::RelayRoomClient> Relay;
    std::unique_ptr<RelayServerTime> ServerTime;
    Managers::EngineRealTime RealTime;
    std::unique_ptr<Managers::BattleTimeManager> Time;
    std::unique_ptr<RoomEventGate> Gate;
    std::shared_ptr<DuelPhotonManager> Duel;
    std::shared_ptr<CoopPhotonManager> Coop;
    Platform::Reactive::CompositeDisposable Subscriptions;
    std::vector<std::string> Heard;
    Logic::EsrvRoomInfo AtLoad;
    std::string PendingScene;
    bool HoldScene = false;

    // The order matters. The client's context is made current, then the subscriptions end, so that
    // the managers' stops add nothing to Heard. The managers are disposed and destroyed while the
    // relay client still exists, because stopping and unregistering call into it.
    ~RoomBenchClient() {
        Platform::ClientContext::Scope scope(Context);
        Subscriptions.Dispose();
        if (Duel) Duel->Dispose();
        if (Coop) Coop->Dispose();
        Driver.reset();
        Duel.reset();
        Coop.reset();
        Relay.reset();
    }
};

// With 3 join attempts a failing start is retried twice before it is reported. _manual exists only
// for the in-process relay, whose time then moves only through Frame; the NATS relay runs on the
// steady clock.
RoomBench::RoomBench(BenchRelay relay) : _kind(relay), _relays(std::make_unique<Relays>()) {
    Settings.JoinAttemptsLimit = 3;
    Settings.RoomWaitingTime = 4.0f;
    Settings.KeepAliveInBackground = 5.0f;
    Settings.DisconnectTimeout = 8000;
    if (_kind == BenchRelay::InProcess) {
        _manual = std::make_unique<Platform::ManualClock>(1000.0);
        _relays->InProcess = std::make_unique<Platform::Relay::InProcessRelay>(*_manual);
        _relays->InProcess->AddServer("eu", 30);
        _relays->InProcess->AddServer("us", 80);
    } else {
        // Both region names lead to the same shared server, so a room's region doesn't choose
        // between servers here.
        const std::string url = Platform::Relay::Testing::SharedNatsServer().Url();
        _relays->Nats.Regions = {{"eu", url}, {"us", url}};
    }
}

// The clients go first, explicitly, while the relays they were made from still exist.
RoomBench::~RoomBench() { _clients.clear(); }

// Gives a relay client without managers, gate or recording. Frame doesn't reach it, so a test that
// holds one has to call ServiceBare itself.
std::unique_ptr<Platform::Relay::RelayRoomClient> RoomBench::BareClient(const Platform::Relay::RelayFaultPlan* faults) {
    if (_kind == BenchRelay::InProcess) return _relays->InProcess->NewClient({faults});
    return Platform::Relay::MakeNatsRelayClient(_relays->Nats, _relays->Steady, {faults});
}

std::size_t RoomBench::AddClient(std::int32_t userId, std::int32_t botId, std::int32_t castleLevel) {
    auto client = std::make_unique<RoomBenchClient>();
    RoomBenchClient& c = *client;
    // Current for the rest of the method, so that the managers and stream subscriptions below are
    // made in this client's context and not in another's.
    Platform::ClientContext::Scope scope(c.Context);
    c.Driver = std::make_unique<Platform::Engine::FrameDriver>(c.FrameClock);
    c.User.Id.SetValue(userId);
    c.User.BotId.SetValue(botId);
    c.User.CastleLevel.SetValue(castleLevel);
    c.Relay = BareClient(&c.Faults);
    CustomPhotonTypesProvider::Register(*c.Relay);
    c.ServerTime = std::make_unique<RelayServerTime>(*c.Relay);
    c.Time = std::make_unique<Managers::BattleTimeManager>(*c.ServerTime, c.RealTime);
    Platform::Relay::IRoomClient* relay = c.Relay.get();
    // Tells the gate the master's actor number, looked up in the current room at each call, so a
    // change of master is noticed. The result is 0 outside a room or when no player is marked as
    // master.
    c.Gate = std::make_unique<RoomEventGate>([relay] {
        const auto room = relay->CurrentRoom();
        if (room) {
            for (const auto& player : room->Players) {
                if (player.IsMasterClient) return player.ActorNumber;
            }
        }
        return 0;
    });
    // Both managers share one relay client, clock and gate, as well as the bench's Settings by
    // pointer. A changed JoinAttemptsLimit therefore counts from the next start.
    RoomManagerDeps deps{*c.Relay, c.User, &Settings, *c.Time, *c.Gate};
    c.Duel = std::make_shared<DuelPhotonManager>(deps);
    c.Coop = std::make_shared<CoopPhotonManager>(deps);
    c.Coop->Initialize();
    c.Relay->SetSceneLoader([&c](const std::string& scene) {
        // The shell builds the scene on the next frame, after this frame's hub deliveries.
        c.PendingScene = scene;
    });
    auto hear = [&c](auto evnt, const char* name) {
        c.Subscriptions.Add(Streams::Subscribe(evnt, [&c, name] { c.Heard.emplace_back(name); }));
    };
    // The payload argument only supplies the type T for the subscription; its value is ignored,
    // and the recorded string is the bare event name.
    auto hearWith = [&c](auto evnt, const char* name, auto payload) {
        using T = decltype(payload);
        c.Subscriptions.Add(Streams::Subscribe<T>(evnt, [&c, name](const T&) { c.Heard.emplace_back(name); }));
    };
    hearWith(UiEvent::StartBotFight, "StartBotFight", Logic::FightMode::Duel);
    hear(UiEvent::CoopMatchingError, "CoopMatchingError");
    hearWith(UiEvent::PhotonDisconnected, "PhotonDisconnected", Platform::Relay::DisconnectCause::None);
    hear(ServerEvent::ClientBecomeMaster, "ClientBecomeMaster");
    hearWith(ServerEvent::PlayerLeftRoom, "PlayerLeftRoom", std::string());
    hearWith(ServerEvent::MasterSwitched, "MasterSwitched", std::string());
    // Recorded on each client that hears it, but only the master goes on to load the scene.
    // HoldScene leaves the event recorded and the load undone, which keeps a test at the point
    // before the scene.
    c.Subscriptions.Add(Streams::Subscribe(UiEvent::LoadCoreGameplay, [&c] {
        c.Heard.emplace_back("LoadCoreGameplay");
        // The shell's part: the master loads the battle scene for the room.
        if (c.Relay->IsMasterClient() && !c.HoldScene) c.Relay->LoadLevel(std::string(CoreGameplaySceneName));
    }));
    // Battle messages are recorded by the number of their type, so type 5 becomes "battle message
    // 5".
    c.Subscriptions.Add(Streams::NetGlobal().Subscribe([&c](const auto& param) {
        c.Heard.push_back("battle message " + std::to_string(static_cast<int>(param->Type)));
    }));
    _clients.push_back(std::move(client));
    return _clients.size() - 1;
}

// Co-op rooms go to the co-op manager, and a room of any other mode goes to the duel manager.
void RoomBench::StartOnline(std::size_t client, const Logic::EsrvRoomInfo& room) {
    auto& c = *_clients.at(client);
    Platform::ClientContext::Scope scope(c.Context);
    if (room.FightMode == Logic::FightMode::Coop) {
        c.Coop->StartOnline(room);
    } else {
        c.Duel->StartOnline(room);
    }
}

void RoomBench::StartOffline(std::size_t client, const Logic::EsrvRoomInfo& room) {
    auto& c = *_clients.at(client);
    Platform::ClientContext::Scope scope(c.Context);
    if (room.FightMode == Logic::FightMode::Coop) {
        c.Coop->StartOffline(room);
    } else {
        c.Duel->StartOffline(room);
    }
}

// Stops both managers, since the bench doesn't keep track of which one was started.
void RoomBench::Stop(std::size_t client) {
    auto& c = *_clients.at(client);
    Platform::ClientContext::Scope scope(c.Context);
    c.Duel->Stop();
    c.Coop->Stop();
}

// Has to be called before the client hears LoadCoreGameplay; a load already requested still goes
// through.
void RoomBench::HoldScene(std::size_t client) { _clients.at(client)->HoldScene = true; }

// The relay's clock moves once, before any client is served, so all of them see the same relay
// time. Each client then takes in relay traffic, updates its clock, runs its frame and ticks its
// managers, and last empties the event queue. Events raised by handlers are thus handled in the
// same frame.
void RoomBench::Frame(double seconds) {
    if (_manual) _manual->Advance(seconds);
    for (auto& client : _clients) {
        auto& c = *client;
        Platform::ClientContext::Scope scope(c.Context);
        c.FrameClock.Advance(seconds);
        c.Relay->Service();
        c.Time->Tick();
        c.Driver->RunFrame();
        c.Duel->Tick();
        c.Coop->Tick();
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
        // Looked at after the queue is empty, so the scene is recorded behind the events of its
        // frame. The seats are a copy taken now, from the co-op manager whatever the mode; later
        // seat changes don't alter them.
        if (!c.PendingScene.empty()) {
            c.Heard.push_back("scene " + c.PendingScene);
            c.AtLoad = c.Coop->RoomInfo();
            c.PendingScene.clear();
        }
    }
    _elapsed += seconds;
    // Over nats-server game time keeps close to real time, so that the room timers wait as long
    // as the network takes.
    if (_kind == BenchRelay::Nats) std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

// The condition is tested before each frame and once more at the end, so the last frame's effect
// still counts. With 0 seconds it is tested once and no frame runs. The limit is in game time, as
// summed by Frame, and may be passed by part of a frame.
bool RoomBench::RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = _elapsed + seconds;
    while (_elapsed < until) {
        if (done()) return true;
        Frame();
    }
    return done();
}

void RoomBench::RunFor(double seconds) {
    const double until = _elapsed + seconds;
    while (_elapsed < until) Frame();
}

// Serves only this client: no clock moves and no client context is entered.
void RoomBench::ServiceBare(Platform::Relay::RelayRoomClient& client) { client.Service(); }

std::vector<std::string> RoomBench::Heard(std::size_t client) const { return _clients.at(client)->Heard; }

// Compares whole strings: "battle message 5" is found, but "battle message" alone is not.
bool RoomBench::HeardAny(std::size_t client, const std::string& what) const {
    const auto& heard = _clients.at(client)->Heard;
    return std::find(heard.begin(), heard.end(), what) != heard.end();
}

Logic::EsrvRoomInfo RoomBench::SeatsAtLoad(std::size_t client) const { return _clients.at(client)->AtLoad; }
Logic::EsrvRoomInfo RoomBench::CoopRoom(std::size_t client) const { return _clients.at(client)->Coop->RoomInfo(); }
std::string RoomBench::CheckRoomUpdate(std::size_t client, const Logic::EsrvRoomInfo& update) const {
    return _clients.at(client)->Coop->CheckRoomUpdate(update);
}
std::vector<std::int32_t> RoomBench::Connected(std::size_t client) const {
    return _clients.at(client)->Coop->ConnectedUserIds();
}
bool RoomBench::InRoom(std::size_t client) const { return _clients.at(client)->Relay->InRoom(); }
bool RoomBench::IsMaster(std::size_t client) const { return _clients.at(client)->Relay->IsMasterClient(); }
int RoomBench::ConnectAttempts(std::size_t client, Logic::FightMode mode) const {
    const auto& c = *_clients.at(client);
    return mode == Logic::FightMode::Coop ? c.Coop->ConnectAttempts() : c.Duel->ConnectAttempts();
}
Platform::Relay::RelayRoomClient& RoomBench::Client(std::size_t client) { return *_clients.at(client)->Relay; }
// This is the very plan the relay client was given by pointer, not a copy, so a test can change it
// after AddClient.
Platform::Relay::RelayFaultPlan& RoomBench::Faults(std::size_t client) { return _clients.at(client)->Faults; }

// An in-process relay belongs to one bench, so the stem is unique enough. The NATS server is
// shared, so clock ticks and a counter are added, giving "duel-<ticks>-1" for "duel"; the counter
// separates two calls within the same tick.
std::string RoomBench::RoomName(const std::string& stem) const {
    if (_kind == BenchRelay::InProcess) return stem;
    static int counter = 0;
    return stem + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
           std::to_string(++counter);
}

// One seat in each team: a in team 0 and b in team 1. Both keep the default order and bot id.
Logic::EsrvRoomInfo DuelRoom(const std::string& name, std::int32_t a, std::int32_t b) {
    Logic::EsrvRoomInfo room;
    room.FightMode = Logic::FightMode::Duel;
    room.RoomId = name;
    room.Region = "eu";
    room.Seed = 7;
    Logic::RoomPlayerInfo first;
    first.UserId = a;
    first.TeamId = 0;
    Logic::RoomPlayerInfo second;
    second.UserId = b;
    second.TeamId = 1;
    room.Players = {first, second};
    return room;
}

Logic::EsrvRoomInfo CoopRoom(const std::string& name, std::vector<std::int32_t> users, std::vector<std::int32_t> bots) {
    Logic::EsrvRoomInfo room;
    room.FightMode = Logic::FightMode::Coop;
    room.RoomId = name;
    room.Region = "eu";
    room.Seed = 9;
    // Users fill the teams in pairs: four users get team and order 0/0, 0/1, 1/0 and 1/1. Users
    // beyond the end of the bots list get bot id 0, and surplus bot ids are ignored.
    for (std::size_t i = 0; i < users.size(); ++i) {
        Logic::RoomPlayerInfo seat;
        seat.UserId = users[i];
        seat.TeamId = static_cast<std::int32_t>(i / 2);
        seat.Order = static_cast<std::int32_t>(i % 2);
        seat.BotId = i < bots.size() ? bots[i] : 0;
        room.Players.push_back(seat);
    }
    return room;
}

// An empty room id or region leaves its key out altogether, so a test can build a body that lacks
// it.
Amf MatchBody(const std::string& roomId, const std::string& region, std::int32_t seed, const std::vector<PushSeat>& seats) {
    Amf data;
    if (!roomId.empty()) data["roomId"] = Amf(roomId);
    if (!region.empty()) data["region"] = Amf(region);
    data["seed"] = Amf(seed);
    // The reference is taken after the other keys are set, and data gets no further key while it
    // is in use. Seats are keyed by decimal text counted from 1, so the first one is "1".
    Amf& players = data["players"];
    for (std::size_t i = 0; i < seats.size(); ++i) {
        Amf& seat = players[std::to_string(i + 1)];
        seat["uid"] = Amf(seats[i].Uid);
        seat["teamId"] = Amf(seats[i].TeamId);
        seat["order"] = Amf(seats[i].Order);
        seat["botId"] = Amf(seats[i].BotId);
    }
    return data;
}

}  // namespace ORV::Battle::Controllers::Testing
