// How the rig's clients get into the room: matchmaking and the room managers of each.
#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "battle_client/testing/internal/session_rig_entry.h"
#include "battle_client/testing/session_bench.h"
#include "battle_client/testing/session_rig.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/facts/battle_settings.h"
#include "data/facts/room_info_config.h"
#include "data/facts/tweaks.h"
#include "data/storage/storage.h"
#include "platform/di/di_container.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;

namespace {
// The same name goes to AddServer and into the room description, so the clients look for the room
// in the region that exists.
constexpr const char* LocalRegion = "local";
}  // namespace

// Builds one client's whole session: content first, then the session on top of it, then the hooks
// by which MatchRoom learns that the battle scene was loaded.
RigEntry::RigEntry(const RigOptions& options, std::shared_ptr<Platform::Relay::RelayRoomClient> relay, std::int32_t userId)
    : Relay(std::move(relay)) {
    // The event streams are reached through static calls, so the scope is what ties the
    // subscriptions made here to this client. Frame, the destructor and MatchRoom's raises enter
    // the same context.
    Platform::ClientContext::Scope scope(Context);
    Driver = std::make_unique<Platform::Engine::FrameDriver>(Clock);
    SessionMainParts parts;
    parts.Relay = Relay;
    parts.UserId = userId;
    // A given pack is used without owning it: a shared_ptr built on an empty owner never deletes
    // its target. The pack must therefore outlive every entry. FallbackTimer has no effect on this
    // path.
    if (const RigContent& content = options.Content; content.Storage != nullptr) {
        // Only read: every client shares the pack.
        parts.Store = std::shared_ptr<ORV::Data::Storage>(std::shared_ptr<void>(), content.Storage);
        // The cast only fits the pointer type of the parts. A write through it would change the
        // pack for all clients at once.
        parts.Settings = std::shared_ptr<ORV::Data::BattleSettings>(
            std::shared_ptr<void>(), const_cast<ORV::Data::BattleSettings*>(content.Settings));
        parts.Tweaks = std::shared_ptr<ORV::Data::Tweaks>(std::shared_ptr<void>(), const_cast<ORV::Data::Tweaks*>(content.Tweaks));
    } else {
        parts.Store = std::make_shared<ORV::Data::Storage>();
        FillSessionContent(*parts.Store);
        // A zero or negative timer adds nothing and leaves the content as FillSessionContent made
        // it.
        if (options.FallbackTimer > 0.0F) {
            parts.Store->AddFileBinary("coreSettings",
                                       ORV::Data::Testing::Encode(ORV::Data::Testing::Obj(
                                           {{"id", 1}, {"fallbackTimer", static_cast<double>(options.FallbackTimer)}})));
        }
        parts.Settings = std::make_shared<ORV::Data::BattleSettings>();
        parts.Settings->FightModeInfos = {{Logic::FightMode::Coop, 10, 7, 1.0F}, {Logic::FightMode::Duel, 8, 6, 1.0F}};
        parts.Tweaks = std::make_shared<ORV::Data::Tweaks>();
    }
    CustomPhotonTypesProvider::Register(*Relay);
    Session = std::make_unique<SessionMain>(parts);
    Driver->AddTickable(*Session->Main);
    // A plain pointer keeps the subscription from owning the relay client. It stays valid because
    // the destructor disposes the subscriptions before it lets go of the relay.
    Platform::Relay::RelayRoomClient* client = Relay.get();
    Subscriptions.Add(Streams::Subscribe(UiEvent::LoadCoreGameplay, [client] {
        // Every client hears the event, but only the master loads the level; MatchRoom then waits
        // for the scene to reach the others too.
        if (client->IsMasterClient()) client->LoadLevel(std::string(CoreGameplaySceneName));
    }));
    // Once set the flag stays set, even if another scene is loaded later. The callback holds this
    // entry's address, so the destructor has to take it off the relay.
    Relay->SetSceneLoader([this](const std::string& scene) { SceneLoaded = SceneLoaded || scene == CoreGameplaySceneName; });
}

// Callbacks go first, so nothing calls into a half-destroyed entry. The tickable is removed while
// driver and session both exist, and the relay is released last because the session uses it.
RigEntry::~RigEntry() {
    Platform::ClientContext::Scope scope(Context);
    Subscriptions.Dispose();
    Relay->SetSceneLoader(nullptr);
    Driver->RemoveTickable(*Session->Main);
    Session->Dispose();
    Driver.reset();
    Session.reset();
    Relay.reset();
}

// One step of 1/60 second. The clock moves before anything reads it, and relay messages come in
// before the session ticks. The event queue is then drained until empty, so events raised by
// handlers are dealt with in the same frame.
void RigEntry::Frame() {
    Platform::ClientContext::Scope scope(Context);
    Clock.Advance(1.0 / 60.0);
    Relay->Service();
    Session->Time->Tick();
    Driver->RunFrame();
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
}

// Returns one entry for each seat without a bot, in seat order, all in the room with the battle
// scene loaded. It throws when a wait runs out. An in-process relay lives in the service, which
// must outlive the entries.
std::vector<std::unique_ptr<RigEntry>> MatchRoom(const RigOptions& options, RigService& service) {
    std::function<std::unique_ptr<Platform::Relay::RelayRoomClient>()> newClient = options.Relay.NewClient;
    std::string region = options.Relay.Region;
    const bool local = !newClient;
    if (local) {
        service.Relay = std::make_unique<Platform::Relay::InProcessRelay>(service.Clock);
        service.Relay->AddServer(LocalRegion, 0);
        // The fault plan is captured as a pointer, so knobs set later still reach the clients and
        // the plan has to stay alive.
        newClient = [&service, faults = options.Relay.Faults] { return service.Relay->NewClient({faults}); };
        region = LocalRegion;
    }
    // The room description every client is given, as the console's room command gives it.
    auto config = std::make_shared<ORV::Data::RoomInfoConfig>();
    Logic::EsrvRoomInfo& room = config->RoomInfo;
    room.FightMode = options.Mode;
    room.RoomId = options.Relay.Room;
    room.Region = region;
    room.Seed = options.Seed;
    // Keeps the last bot number found among the seats; it is read only for a duel with a single
    // client.
    std::int32_t duelBot = 0;
    for (const auto& seat : options.Seats) {
        Logic::RoomPlayerInfo info;
        info.UserId = seat.Id;
        info.TeamId = static_cast<std::int32_t>(seat.Team);
        info.Order = seat.Order;
        info.BotId = seat.Bot;
        info.CastleLevel = 1;
        room.Players.push_back(info);
        if (seat.Bot != 0) duelBot = seat.Bot;
    }
    std::vector<std::unique_ptr<RigEntry>> entries;
    for (const auto& seat : options.Seats) {
        // Bot seats are listed in the room description above but get no client of their own.
        if (seat.Bot == 0) entries.push_back(std::make_unique<RigEntry>(options, newClient(), seat.Id));
    }
    auto frame = [&] {
        if (local) service.Clock.Advance(1.0 / 60.0);
        if (options.Relay.Clock != nullptr) options.Relay.Clock->Advance(1.0 / 60.0);
        for (const auto& entry : entries) entry->Frame();
        // Messages of an outside relay need real time to arrive, which the hand-driven clocks do
        // not give them.
        if (!local) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto until = [&](const std::function<bool()>& done, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frames = 0; !done(); ++frames) {
            // Two limits: 36000 frames, which is 600 seconds of rig time, and 30 real seconds.
            // With the 1 ms sleep 36000 frames take at least 36 seconds, so an outside relay meets
            // the real limit first.
            if (frames > 60 * 600 || std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error(std::string("SessionRig: ") + what);
            }
            frame();
        }
    };
    // One after the other, so that the seats take the actor numbers in seat order; a duel
    // against a bot is the bot fight in the relay's offline mode.
    for (const auto& entry : entries) {
        {
            // The scope ends with the inner block, before the wait runs the frames of all clients,
            // each in its own context.
            Platform::ClientContext::Scope scope(entry->Context);
            if (room.FightMode == Logic::FightMode::Duel && entries.size() == 1) {
                Streams::Raise(UiEvent::StartDuelFightWithBotId, static_cast<int>(duelBot));
            } else {
                Streams::Raise(SyncEvent::RunRoomInfoConf, std::shared_ptr<const ORV::Data::RoomInfoConfig>(config));
            }
        }
        until([&] { return entry->Relay->InRoom(); }, "a seat did not get into the relay room");
    }
    until([&] {
        return std::all_of(entries.begin(), entries.end(), [](const auto& entry) { return entry->SceneLoaded; });
    }, "the master did not load the battle scene for the room");
    return entries;
}

}  // namespace ORV::Battle::Controllers::Testing
