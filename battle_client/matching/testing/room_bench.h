#pragma once
// Test bench of the room managers: clients of one relay (the in-process service on a hand-driven
// clock, or the test executable's nats-server), each in its own client context with its frame
// driver, profile, battle clock, room gate and both room managers. The bench plays the shell's
// part: on UiEvent.LoadCoreGameplay the master loads "CoreGameplay" for the room, and each
// client records the scenes the relay has it load, with its seats at that moment.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/battle_net/esrv_room_info.h"
#include "data/tables/game_settings.h"
#include "platform/relay/relay_fault_plan.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {

enum class BenchRelay { InProcess, Nats };

struct RoomBenchClient;

class RoomBench {
public:
    explicit RoomBench(BenchRelay relay);
    ~RoomBench();
    RoomBench(const RoomBench&) = delete;
    RoomBench& operator=(const RoomBench&) = delete;

    ServerData::GameSettings Settings;
    // Region codes of the relay ("eu", "us").
    BenchRelay Relay() const { return _kind; }

    // A client whose profile has this event-server id (also its relay user id).
    std::size_t AddClient(std::int32_t userId, std::int32_t botId = 0, std::int32_t castleLevel = 1);
    void StartOnline(std::size_t client, const Logic::EsrvRoomInfo& room);
    void StartOffline(std::size_t client, const Logic::EsrvRoomInfo& room);
    void Stop(std::size_t client);
    // The shell's part off: this client's LoadCoreGameplay loads nothing.
    void HoldScene(std::size_t client);

    // One frame of `seconds` on every client (the relay's clock too, on the in-process service).
    void Frame(double seconds = 1.0 / 60.0);
    // Frames until `done` holds or `seconds` of frame time passed; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void RunFor(double seconds);

    // What a client heard: "LoadCoreGameplay", "StartBotFight", "CoopMatchingError",
    // "PhotonDisconnected", "ClientBecomeMaster", "PlayerLeftRoom", "MasterSwitched",
    // "scene CoreGameplay" (the relay loaded it), "battle message N" (a battle event it raised).
    std::vector<std::string> Heard(std::size_t client) const;
    bool HeardAny(std::size_t client, const std::string& what) const;
    // The co-op manager's seats when the scene loaded on that client (empty before).
    Logic::EsrvRoomInfo SeatsAtLoad(std::size_t client) const;
    Logic::EsrvRoomInfo CoopRoom(std::size_t client) const;
    // The co-op manager's judgement of a room update from the master.
    std::string CheckRoomUpdate(std::size_t client, const Logic::EsrvRoomInfo& update) const;
    std::vector<std::int32_t> Connected(std::size_t client) const;
    bool InRoom(std::size_t client) const;
    bool IsMaster(std::size_t client) const;
    int ConnectAttempts(std::size_t client, Logic::FightMode mode) const;
    Platform::Relay::RelayRoomClient& Client(std::size_t client);
    // The live fault knobs of the client's relay client.
    Platform::Relay::RelayFaultPlan& Faults(std::size_t client);
    // A relay client that is no room manager's, e.g. to fill a room.
    std::unique_ptr<Platform::Relay::RelayRoomClient> BareClient(const Platform::Relay::RelayFaultPlan* faults = nullptr);
    // Services every bare client handed out (they must be given back before the bench goes).
    void ServiceBare(Platform::Relay::RelayRoomClient& client);

    // A unique room name for this test (rooms persist on a shared nats-server).
    std::string RoomName(const std::string& stem) const;

private:
    BenchRelay _kind;
    std::unique_ptr<Platform::ManualClock> _manual;
    struct Relays;
    std::unique_ptr<Relays> _relays;
    std::vector<std::unique_ptr<RoomBenchClient>> _clients;
    double _elapsed = 0;
};

// Rooms of the tables: a duel between users 1 and 2; a co-op room of four seats whose users
// are `users` (0: a seat without a user) and bots (`bots`, by seat).
Logic::EsrvRoomInfo DuelRoom(const std::string& name, std::int32_t a = 1, std::int32_t b = 2);
Logic::EsrvRoomInfo CoopRoom(const std::string& name, std::vector<std::int32_t> users,
                             std::vector<std::int32_t> bots = {0, 0, 0, 0});

// A "matchingSuccess" body for a duel or co-op room; seats as (uid, teamId from 1, order, botId).
struct PushSeat {
    std::int32_t Uid = 0;
    std::int32_t TeamId = 1;
    std::int32_t Order = 0;
    std::int32_t BotId = 0;
};
Amf MatchBody(const std::string& roomId, const std::string& region, std::int32_t seed, const std::vector<PushSeat>& seats);

}  // namespace ORV::Battle::Controllers::Testing
