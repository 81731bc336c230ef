#pragma once
// The bridge between the four network channels of the event hub and the relay room. Event
// codes are one byte in four ranges: 0-49 NetMaster (to the master client), 50-99 NetOpponent
// (master to the others, others to the master), 100-149 NetPlayer (to one player, through the
// interest group of its team and order), 150-199 NetGlobal (to everybody, the sender
// included); 200 and up are no battle events and are ignored.
//
// The relay-room managers Attach the room's client (which also makes this the hub's sender and
// the writer of its raise lines), call SetInterestGroups on joining, hand every received event
// to RoutePhotonEvent and Stop when they stop. A message from another player is untrusted: a
// payload of another type than the one expected for its event (ExpectPayload) is dropped with
// an error line naming the code. Main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/events/net_global_event.h"
#include "core/events/net_master_event.h"
#include "core/events/net_opponent_event.h"
#include "core/events/net_player_event.h"
#include "platform/relay/relay_client.h"

namespace Modules::Network {

class NetworkUtils {
public:
    using RaiseEventOptions = Platform::Relay::RaiseEventOptions;

    static constexpr std::string_view Tag = "photon";

    static const RaiseEventOptions OptionsMaster;
    static const RaiseEventOptions OptionsSlaves;
    static const RaiseEventOptions OptionsGlobal;
    // For interest groups 4, 3, 6 and 5: every other player that listens to the group.
    static const std::map<std::uint8_t, RaiseEventOptions> PlayerGroupOptions;

    // The relay client of the current room (nullptr detaches). While attached, the hub sends
    // NetMaster, NetOpponent and NetGlobal events through it.
    static void Attach(Platform::Relay::IRelayClient* client);
    static Platform::Relay::IRelayClient* Client();

    static bool IsNetMasterEvent(std::uint8_t code) { return code <= 49; }
    static bool IsNetOpponentEvent(std::uint8_t code) { return code >= 50 && code <= 99; }
    static bool IsNetPlayerEvent(std::uint8_t code) { return code >= 100 && code <= 149; }
    static bool IsNetGlobalEvent(std::uint8_t code) { return code >= 150; }

    // Receivers of a code the local client sends.
    static const RaiseEventOptions& GetReceiverGroup(std::uint8_t code);

    static void RoutePhotonEvent(const Platform::Relay::EventData& event);

    // "#photon# [frame mod 10000, four digits] message" at the info level.
    static void Log(std::string_view message);

    static std::uint8_t GetInterestGroup(int teamId, int order);
    // Listen to the team's group and the player's own group, and to no other of 1 to 6.
    static void SetInterestGroups(int teamId, int order);

    // Copies the application id and version from the relay settings into the client.
    static void Setup();
    // Leaves the room, disconnects, and removes target from the client's callbacks.
    static void Stop(Platform::Relay::IOnEventCallback& target);

    // How the battle's player objects send a NetPlayer event to one player.
    static void SendPlayerEvent(NetPlayerEvent evnt, const std::any& content, const RaiseEventOptions& options);

    // A received event of this value with a payload must hold exactly a T (a std::int32_t, or
    // the std::shared_ptr of a battle payload class); anything else is dropped.
    template <class T, class E>
    static void ExpectPayload(E evnt) {
        ExpectPayload(static_cast<std::uint8_t>(static_cast<std::int32_t>(evnt)), typeid(T));
    }
    static void ClearExpectedPayloads();

    // The text of a content value in log lines: empty, a number, or a payload's JSON.
    static std::string ContentText(const std::any& content);

private:
    static void ExpectPayload(std::uint8_t code, std::type_index type);
};

}  // namespace Modules::Network
