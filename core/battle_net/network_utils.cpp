/*
 * Connects the relay client to the game's event streams in both directions. Attach installs the
 * client together with a sender and a log writer; from then on the hub's network events go out
 * through RelaySender, with receivers chosen by GetReceiverGroup. Incoming events enter at
 * RoutePhotonEvent, which picks the event enum from the code, checks the payload type against the
 * registered one, logs the event unless it is excluded, and raises it locally. The client, the
 * sender and the expected types live in one State per client context. Without an attached client,
 * sending does nothing.
 */
#include "core/battle_net/network_utils.h"

#include <vector>

#include "core/battle_net/data_factory.h"
#include "core/battle_net/net_event_ext.h"
#include "core/events/enum_names.h"
#include "core/events/net_event_log.h"
#include "core/events/payload_text.h"
#include "core/events/streams.h"
#include "platform/context/client_context.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace Modules::Network {

using Platform::Relay::EventCaching;
using Platform::Relay::ReceiverGroup;
using Streams = Modules::Streams::Core::Streams;

namespace {

// Sends the hub's network events through the attached client to the receivers of their code.
class RelaySender final : public Modules::Streams::Core::INetEventSender {
public:
    void Send(std::uint8_t code, const std::any& content) override {
        // The client is looked up on each send, so a sender still held after a detach drops the
        // event instead of using an old pointer.
        if (auto* client = NetworkUtils::Client()) {
            client->RaiseEvent(code, content, NetworkUtils::GetReceiverGroup(code), Platform::Relay::SendOptions{true});
        }
    }
};

struct State {
    Platform::Relay::IRelayClient* Client = nullptr;
    RelaySender Sender;
    std::map<std::uint8_t, std::type_index> Expected;
};

// State is taken from the current client context on each call, so code running under another
// context sees that context's client and expected types.
State& TheState() { return Platform::ClientContext::Current().Get<State>(); }

void LogLine(std::string_view text) { NetworkUtils::Log(text); }

template <class E>
void Route(E evnt, const Platform::Relay::EventData& event, bool quiet) {
    // The payload text is built only when it will be logged. The line is written before the event
    // is raised, so it comes ahead of whatever the handlers log.
    if (!quiet) {
        NetworkUtils::Log(Modules::Streams::Core::EnumFullName(evnt) + " (" + std::to_string(event.Code) +
                          "), data = " + NetworkUtils::ContentText(event.CustomData));
    }
    Streams::RaiseLocal(evnt, event.CustomData);
}

// True when the event may be routed: it has no payload, no type is registered for its code, or the
// payload has exactly the registered type. Otherwise it logs the sender and the payload and
// returns false, and the event never reaches a handler.
template <class E>
bool Expected(E evnt, const Platform::Relay::EventData& event) {
    const auto& expected = TheState().Expected;
    auto found = expected.find(event.Code);
    if (!event.CustomData.has_value() || found == expected.end() || found->second == event.CustomData.type()) {
        return true;
    }
    // Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
    std::string line = "#";
    line.append(NetworkUtils::Tag).append("# ").append(Modules::Streams::Core::EnumFullName(evnt));
    line += " (" + std::to_string(event.Code) + ") from actor " + std::to_string(event.Sender) +
            " dropped: unexpected payload " + Modules::Streams::Core::PayloadText(event.CustomData);
    Platform::Log::Error(line);
    return false;
}

template <class E>
void CheckAndRoute(const Platform::Relay::EventData& event, bool quiet) {
    const auto evnt = static_cast<E>(event.Code);
    if (Expected(evnt, event)) Route(evnt, event, quiet);
}

}  // namespace

// The last value in each of these options is the interest group; the three general ones use 0.
const NetworkUtils::RaiseEventOptions NetworkUtils::OptionsMaster{ReceiverGroup::MasterClient,
                                                                  EventCaching::DoNotCache, 0};
const NetworkUtils::RaiseEventOptions NetworkUtils::OptionsSlaves{ReceiverGroup::Others, EventCaching::DoNotCache, 0};
const NetworkUtils::RaiseEventOptions NetworkUtils::OptionsGlobal{ReceiverGroup::All, EventCaching::DoNotCache, 0};
// Keyed by the numbers GetInterestGroup returns. The entries follow team 0 with orders 0 and 1,
// then team 1 with orders 0 and 1.
const std::map<std::uint8_t, NetworkUtils::RaiseEventOptions> NetworkUtils::PlayerGroupOptions = {
    {4, {ReceiverGroup::Others, EventCaching::DoNotCache, 4}},
    {3, {ReceiverGroup::Others, EventCaching::DoNotCache, 3}},
    {6, {ReceiverGroup::Others, EventCaching::DoNotCache, 6}},
    {5, {ReceiverGroup::Others, EventCaching::DoNotCache, 5}},
};

// The pointer is kept but not owned, so call this with null before the client goes away. Null also
// removes the sender and the log writer, which would otherwise stay installed.
void NetworkUtils::Attach(Platform::Relay::IRelayClient* client) {
    TheState().Client = client;
    Streams::SetNetSender(client ? &TheState().Sender : nullptr);
    Modules::Streams::Core::SetNetEventLogWriter(client ? &LogLine : nullptr);
}

Platform::Relay::IRelayClient* NetworkUtils::Client() { return TheState().Client; }

const NetworkUtils::RaiseEventOptions& NetworkUtils::GetReceiverGroup(std::uint8_t code) {
    if (IsNetMasterEvent(code)) return OptionsMaster;
    if (IsNetOpponentEvent(code)) {
        const auto* client = Client();
        // The master sends to the others and anyone else sends to the master. Without a client the
        // answer is the master as well.
        return client != nullptr && client->IsMasterClient() ? OptionsSlaves : OptionsMaster;
    }
    return OptionsGlobal;
}

void NetworkUtils::RoutePhotonEvent(const Platform::Relay::EventData& event) {
    const std::uint8_t code = event.Code;
    // Codes from 200 up are dropped before the checks, so they are neither logged nor raised.
    if (code >= 200) return;
    if (IsNetMasterEvent(code)) {
        CheckAndRoute<NetMasterEvent>(event, NetEventExt::IsExcluded(static_cast<NetMasterEvent>(code)));
    } else if (IsNetOpponentEvent(code)) {
        CheckAndRoute<NetOpponentEvent>(event, false);
    } else if (IsNetPlayerEvent(code)) {
        CheckAndRoute<NetPlayerEvent>(event, NetEventExt::IsExcluded(static_cast<NetPlayerEvent>(code)));
    } else {
        // Whatever the three tests above do not claim counts as global, so an unknown code below
        // 200 is still raised.
        CheckAndRoute<NetGlobalEvent>(event, false);
    }
}

void NetworkUtils::Log(std::string_view message) {
    // The remainder has at most four digits, which keeps the padding width below from going
    // negative: frame 12345 is shown as 2345 and frame 42 as 0042.
    const std::string frame = std::to_string(Platform::Engine::Time::FrameCount() % 10000);
    // Appended: g++ 12 at -O3 takes a literal prefixed to a temporary for an overlapping copy.
    std::string line = "#";
    line.append(Tag).append("# [").append(4 - frame.size(), '0').append(frame).append("] ");
    line += message;
    Platform::Log::Info(line);
}

// Team 0 gets 4 and 3 for orders 0 and 1, team 1 gets 6 and 5. The numbers do not overlap with the
// team groups 1 and 2.
std::uint8_t NetworkUtils::GetInterestGroup(int teamId, int order) {
    return static_cast<std::uint8_t>(teamId * 2 - order + 4);
}

void NetworkUtils::SetInterestGroups(int teamId, int order) {
    const std::uint8_t own = GetInterestGroup(teamId, order);
    std::vector<std::uint8_t> enable;
    std::vector<std::uint8_t> disable;
    // Each of the six groups goes into one of the two lists, so groups left from an earlier team
    // or order are switched off. Team 1 with order 1 enables 2 and 5 and disables 1, 3, 4 and 6.
    for (int g = 1; g <= 6; ++g) {
        (g == teamId + 1 || g == own ? enable : disable).push_back(static_cast<std::uint8_t>(g));
    }
    if (auto* client = Client()) client->ChangeGroups(disable, enable);
}

void NetworkUtils::Setup() {
    if (auto* client = Client()) {
        client->SetAppId(client->ServerSettings().AppIdRealtime);
        client->SetAppVersion(client->ServerSettings().AppVersion);
    }
}

// Leaves the room before disconnecting and asks for the connection state again in between. The
// target is removed last, so callbacks raised during the two earlier calls can still reach it. In
// offline mode both calls are made.
void NetworkUtils::Stop(Platform::Relay::IOnEventCallback& target) {
    auto* client = Client();
    if (client == nullptr) return;
    if (client->InRoom() || client->OfflineMode()) client->LeaveRoom();
    if (client->IsConnected() || client->OfflineMode()) client->Disconnect();
    client->RemoveCallbackTarget(target);
}

// Unlike the hub's sender, this takes the receivers from the caller, for example from
// PlayerGroupOptions. The line is logged even when no client is attached and nothing is sent.
void NetworkUtils::SendPlayerEvent(NetPlayerEvent evnt, const std::any& content, const RaiseEventOptions& options) {
    const auto code = static_cast<std::uint8_t>(static_cast<std::int32_t>(evnt));
    if (!NetEventExt::IsExcluded(evnt)) {
        Log("Raise " + Modules::Streams::Core::EnumFullName(evnt) + " (" + std::to_string(code) +
            "), data = " + ContentText(content));
    }
    if (auto* client = Client()) client->RaiseEvent(code, content, options, Platform::Relay::SendOptions{true});
}

void NetworkUtils::ExpectPayload(std::uint8_t code, std::type_index type) {
    // Registering a code again replaces its type. operator[] would not compile here, since
    // std::type_index has no default constructor.
    TheState().Expected.insert_or_assign(code, type);
}

void NetworkUtils::ClearExpectedPayloads() { TheState().Expected.clear(); }

std::string NetworkUtils::ContentText(const std::any& content) {
    // Payloads that Peek recognizes describe themselves; other content falls back to the general
    // text.
    if (const BaseData* data = DataFactory::Peek(content)) return data->ToString();
    return Modules::Streams::Core::PayloadText(content);
}

}  // namespace Modules::Network
