/*
 * Runs several whole matching clients in one process and steps them by hand. AddClient builds each
 * client inside its own client context: store, profile, relay client, battle clock, container,
 * then the stream subscriptions that record message codes. Frame moves the relay clock once, then
 * steps the clients in the order they were added. RunUntil and RunFor repeat Frame and measure
 * time in `_elapsed`, the sum of the frame lengths, not in real time.
 */
#include "battle_client/testing/session_bench.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "battle/logic/battle_context.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/time/battle_time_manager.h"
#include "battle_client/matching/install_session_main.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/matching/relay_server_time.h"
#include "battle_client/testing/test_shell.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/context/client_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/random/generator.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/relay_fault_plan.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using namespace ORV::Data::Testing;

void FillSessionContent(ORV::Data::Storage& store, bool withDefaultBot) {
    store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}})})));
    store.AddFileBinary(
        "leagues", Encode(Rows({Obj({{"id", 1}, {"rating", 0},
                                      {"rounds", List({Obj({{"startSummons", 3}, {"fightTimer", 2}, {"preparationTimer", 2},
                                                            {"winSummons", 2}})})}})})));
    store.AddFileBinary("bots", Encode(Rows({Obj({{"id", 7}, {"nicks", List({"Ann", "Bea", "Cid"})}, {"castleLevel", 2}}),
                                             Obj({{"id", 8}, {"nicks", List({"Bob"})}, {"castleLevel", 3}})})));
    auto settings = Obj({{"id", 1}, {"maxRoundsCount", 3}, {"battleShopLimit", 4}, {"coopBattleShopLimit", 6},
                         {"joinAttemptsLimit", 3}, {"roomWaitingTime", 4}, {"keepAliveInBackground", 5},
                         {"disconnectTimeout", 8000},
                         {"teamModeRounds", List({Obj({{"startSummons", 4}, {"fightTimer", 2}, {"preparationTimer", 2}})})}});
    // The whole object is built again, differing from the one above only by `defaultBot` 8; a
    // setting changed in one has to be changed in the other too.
    if (withDefaultBot) settings = Obj({{"id", 1}, {"maxRoundsCount", 3}, {"battleShopLimit", 4}, {"coopBattleShopLimit", 6},
                                        {"joinAttemptsLimit", 3}, {"roomWaitingTime", 4}, {"keepAliveInBackground", 5},
                                        {"disconnectTimeout", 8000}, {"defaultBot", 8},
                                        {"teamModeRounds", List({Obj({{"startSummons", 4}, {"fightTimer", 2},
                                                                      {"preparationTimer", 2}})})}});
    store.AddFileBinary("gameSettings", Encode(settings));
    // Covers the castle levels in use here: 1 for the user (set in AddClient), 2 for bot 7 and 3
    // for bot 8, so bot 8 matches the row with 300 hp.
    store.AddFileBinary("castleSettings", Encode(Obj({{"levels", List({Obj({{"level", 1}, {"hp", 100}}),
                                                                         Obj({{"level", 2}, {"hp", 200}}),
                                                                         Obj({{"level", 3}, {"hp", 300}})})}})));
    store.AddFileBinary("coreSettings", Encode(Obj({{"id", 1}})));
    store.AddFileBinary("battlePassSettings", Encode(Obj({{"id", 1}, {"minTutorialPhaseIndex", 0}})));
    store.AddFileBinary("matchSettings", Encode(Obj({{"id", 1}, {"photonPingsUpdateCooldown", 60}})));
}

namespace {
class NoTutorial final : public ITutorialPhases {
public:
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> PhaseAt(int) const override { return nullptr; }
};
}  // namespace

// The constructor fills either Manual and InProcess or the Nats regions. A null Manual tells Frame
// that there is no relay clock to move. InProcess is built over `*Manual` and declared after it,
// so it is destroyed first.
struct SessionBench::Relays {
    std::unique_ptr<Platform::ManualClock> Manual;
    std::unique_ptr<Platform::Relay::InProcessRelay> InProcess;
    Platform::SteadyClock Steady;
    Platform::Relay::RelaySettings Nats;
};

struct SessionBenchClient {
    Platform::ClientContext Context;
    Platform::ManualClock FrameClock{100.0};
    std::unique_ptr<Platform::Engine::FrameDriver> Driver;
    std::shared_ptr<ORV::Data::Storage> Store = std::make_shared<ORV::Data::Storage>();
    std::shared_ptr<ORV::Data::UserInfo> User = std::make_shared<ORV::Data::UserInfo>();
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<ORV::Data::BattleSettings> Settings = std::make_shared<ORV::Data::BattleSettings>();
    std::shared_ptr<ORV::Data::Tweaks> Tweaks = std::make_shared<ORV::Data::Tweaks>();
    // Before the relay client, which reads it.
    Platform::Relay::RelayFaultPlan Faults;
    std::shared_ptr<Platform::Relay::RelayRoomClient> Relay;
    std::unique_ptr<RelayServerTime> ServerTime;
    Managers::EngineRealTime RealTime;
    std::shared_ptr<Managers::BattleTimeManager> Time;
    Platform::Random::Generator Local{3};
    std::unique_ptr<Platform::DI::DiContainer> Main;
    std::unique_ptr<TestShell> Shell;
    Platform::Reactive::CompositeDisposable Subscriptions;
    std::vector<int> Messages;
    std::function<void()> Step;

    // Takes the client apart in its own context, users before what they use: first the
    // subscriptions, whose callbacks write to this object, then the step and the shell, which was
    // built over the container and the relay client, then the container, and the relay client
    // last.
    ~SessionBenchClient() {
        Platform::ClientContext::Scope scope(Context);
        Subscriptions.Dispose();
        Step = nullptr;
        Shell.reset();
        // Main is null if AddClient threw before making it. Driver is made earlier there, so it
        // exists whenever Main does; the container leaves the driver before it is disposed.
        if (Main) {
            Driver->RemoveTickable(*Main);
            Main->Dispose();
        }
        Driver.reset();
        Main.reset();
        Relay.reset();
    }
};

SessionBench::SessionBench(BenchRelay relay, bool withDefaultBot)
    : _kind(relay), _withDefaultBot(withDefaultBot), _relays(std::make_unique<Relays>()) {
    if (_kind == BenchRelay::InProcess) {
        _relays->Manual = std::make_unique<Platform::ManualClock>(1000.0);
        _relays->InProcess = std::make_unique<Platform::Relay::InProcessRelay>(*_relays->Manual);
        _relays->InProcess->AddServer("eu", 30);
        _relays->InProcess->AddServer("us", 80);
    } else {
        // Both regions name the same server, so a change of region still ends up on it.
        const std::string url = Platform::Relay::Testing::SharedNatsServer().Url();
        _relays->Nats.Regions = {{"eu", url}, {"us", url}};
    }
}

// The clients go first, because their relay clients were made from what `_relays` holds.
SessionBench::~SessionBench() { _clients.clear(); }

// Returns the index that the other methods take. It stays valid for the bench's life, since
// clients are only appended until the destructor clears them.
std::size_t SessionBench::AddClient(std::int32_t userId) {
    auto client = std::make_unique<SessionBenchClient>();
    SessionBenchClient& c = *client;
    Platform::ClientContext::Scope scope(c.Context);
    c.Driver = std::make_unique<Platform::Engine::FrameDriver>(c.FrameClock);
    // The aliasing constructor of shared_ptr gets an empty owner here, so these pointers neither
    // count references nor delete the pack's members. The container can bind them like owned ones,
    // but the pack has to outlive them.
    if (_pack != nullptr) {
        // Only read: the clients share it.
        c.Store = std::shared_ptr<ORV::Data::Storage>(std::shared_ptr<void>(), &_pack->Storage);
        c.Settings = std::shared_ptr<ORV::Data::BattleSettings>(std::shared_ptr<void>(), &_pack->Settings);
        c.Tweaks = std::shared_ptr<ORV::Data::Tweaks>(std::shared_ptr<void>(), &_pack->Tweaks);
    } else {
        FillSessionContent(*c.Store, _withDefaultBot);
        c.Settings->FightModeInfos = {{Logic::FightMode::Coop, 10, 7, 1.0F}, {Logic::FightMode::Duel, 8, 6, 1.0F}};
    }
    // Handed over as a raw pointer; `c.Store` is what keeps a small store alive.
    c.User->SetStorage(c.Store.get());
    c.User->Id.SetValue(userId);
    c.User->CastleLevel.SetValue(1);
    if (_kind == BenchRelay::InProcess) {
        c.Relay = _relays->InProcess->NewClient({&c.Faults});
    } else {
        c.Relay = Platform::Relay::MakeNatsRelayClient(_relays->Nats, _relays->Steady, {&c.Faults});
    }
    c.ServerTime = std::make_unique<RelayServerTime>(*c.Relay);
    c.Time = std::make_shared<Managers::BattleTimeManager>(*c.ServerTime, c.RealTime);
    c.Main = std::make_unique<Platform::DI::DiContainer>();
    auto& main = *c.Main;
    main.BindInstance(c.Store);
    main.BindInstance(c.User);
    main.BindInstance(c.App);
    main.BindInstance(c.Settings);
    main.BindInstance(c.Tweaks);
    // Bound under the interface, so it is resolved as IRoomClient and not by its concrete type.
    main.BindInstance<Platform::Relay::IRoomClient>(c.Relay);
    main.BindInstance(c.Time);
    SessionSeams seams;
    seams.Tutorial = std::make_shared<NoTutorial>();
    // The generator is a member of the client, and each client's starts from the same value, which
    // keeps runs repeatable.
    seams.LocalRandom = &c.Local;
    InstallSessionMain(main, seams);
    main.Initialize();
    c.Driver->AddTickable(main);
    c.Shell = std::make_unique<TestShell>(main, *c.Relay);
    // Capturing `c` by reference holds after the move into `_clients`: the unique_ptr moves, the
    // client object on the heap does not. The three channels below share one list, so codes stay
    // in the order of delivery.
    auto record = [&c](int code) { c.Messages.push_back(code); };
    c.Subscriptions.Add(Streams::NetGlobal().Subscribe([record](const auto& p) { record(static_cast<int>(p->Type)); }));
    c.Subscriptions.Add(Streams::NetPlayer().Subscribe([record](const auto& p) { record(static_cast<int>(p->Type)); }));
    c.Subscriptions.Add(Streams::NetMaster().Subscribe([record](const auto& p) { record(static_cast<int>(p->Type)); }));
    _clients.push_back(std::move(client));
    return _clients.size() - 1;
}

// An index that was not returned by AddClient throws std::out_of_range, here and in the accessors
// below.
void SessionBench::In(std::size_t client, const std::function<void()>& action) {
    Platform::ClientContext::Scope scope(_clients.at(client)->Context);
    action();
}

MatchingController& SessionBench::Matching(std::size_t client) {
    return *_clients.at(client)->Main->Resolve<MatchingController>();
}
TestShell& SessionBench::Shell(std::size_t client) { return *_clients.at(client)->Shell; }
Platform::Relay::RelayFaultPlan& SessionBench::Faults(std::size_t client) { return _clients.at(client)->Faults; }
Platform::DI::DiContainer& SessionBench::Main(std::size_t client) { return *_clients.at(client)->Main; }

// Three names are known; with another name nothing is raised and no error is given.
void SessionBench::Push(std::size_t client, const char* name, const Amf& data) {
    const std::string push = name;
    In(client, [&] {
        if (push == "matchingSuccess") Streams::Raise(SyncEvent::MatchingDuelSuccess, data);
        if (push == "matchingCoopSuccess") Streams::Raise(SyncEvent::MatchingCoopSuccess, data);
        if (push == "matchingCoopError") Streams::Raise(SyncEvent::MatchingCoopError, data);
    });
}

// Replaces the step set before; an empty function turns it off, since Frame tests it first.
void SessionBench::OnFrame(std::size_t client, std::function<void()> step) { _clients.at(client)->Step = std::move(step); }

// The relay clock moves before the first client runs, so all clients see the same relay time
// within a frame. Each client then runs its step, moves its frame clock, services the relay and
// ticks the battle time before its container is ticked.
void SessionBench::Frame(double seconds) {
    if (_relays->Manual) _relays->Manual->Advance(seconds);
    for (auto& client : _clients) {
        auto& c = *client;
        Platform::ClientContext::Scope scope(c.Context);
        if (c.Step) c.Step();
        c.FrameClock.Advance(seconds);
        c.Relay->Service();
        c.Time->Tick();
        // The loop after this goes on until the queue is empty, so events raised while others are
        // handled still belong to this frame.
        c.Driver->RunFrame();
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    _elapsed += seconds;
    // Over nats-server game time keeps close to real time, so that the room timers wait as long
    // as the network takes.
    if (_kind == BenchRelay::Nats) std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

// The test is made before each frame and once more at the end, so a condition that already holds
// costs no frame, and zero seconds only asks it. With the default step, one second is about 60
// frames. `done` is called outside the client contexts; a test that needs one has to go through
// In.
bool SessionBench::RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = _elapsed + seconds;
    while (_elapsed < until) {
        if (done()) return true;
        Frame();
    }
    return done();
}

void SessionBench::RunFor(double seconds) {
    const double until = _elapsed + seconds;
    while (_elapsed < until) Frame();
}

std::vector<int> SessionBench::Messages(std::size_t client) const { return _clients.at(client)->Messages; }
// Looks through everything recorded since the client was added; the list is not cleared between
// steps of a test.
bool SessionBench::Got(std::size_t client, int code) const {
    const auto& m = _clients.at(client)->Messages;
    return std::find(m.begin(), m.end(), code) != m.end();
}

// An in-process relay belongs to this bench, so the plain stem will do. The nats-server is shared,
// so a clock reading and a process-wide counter keep rooms apart: "duel" becomes "duel-<ticks>-1",
// and the next name ends in "-2".
std::string SessionBench::RoomName(const std::string& stem) const {
    if (_kind == BenchRelay::InProcess) return stem;
    static int counter = 0;
    return stem + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
           std::to_string(++counter);
}

}  // namespace ORV::Battle::Controllers::Testing
