/*
 * Keeps a raised event in up to two lists: Sends is the lasting record, _loopback the queue of
 * events for this client, which Flush empties into the hub.
 */
#include "battle_client/controllers/testing/recording_relay_client.h"

#include "core/battle_net/network_utils.h"

namespace ORV::Battle::Controllers::Testing {

using Platform::Relay::ReceiverGroup;

std::string RecordingRelayClient::Raised::To() const {
    // The group wins over the receivers: an event for group 4 reads "group 4" even when sent to
    // all.
    if (Options.InterestGroup != 0) return "group " + std::to_string(Options.InterestGroup);
    switch (Options.Receivers) {
        case ReceiverGroup::All:
            return "all";
        case ReceiverGroup::MasterClient:
            return "master";
        default:
            return "others";
    }
}

bool RecordingRelayClient::RaiseEvent(std::uint8_t code, const std::any& content,
                                      const Platform::Relay::RaiseEventOptions& options,
                                      const Platform::Relay::SendOptions&) {
    Raised raised{code, content, options};
    Sends.push_back(raised);
    // Decided with the role at the time of the raise; changing Master before Flush does not alter
    // it.
    const bool reachesSelf = options.Receivers == ReceiverGroup::All ||
                             (options.Receivers == ReceiverGroup::MasterClient && Master);
    if (reachesSelf) _loopback.push_back(std::move(raised));
    return true;
}

void RecordingRelayClient::Flush() {
    // Taken out first, because routing may raise further events. Those join the emptied queue and
    // wait for the next Flush.
    auto pending = std::move(_loopback);
    _loopback.clear();
    for (const auto& raised : pending) {
        Modules::Network::NetworkUtils::RoutePhotonEvent({raised.Code, raised.Content, LocalActorNumber()});
    }
}

std::vector<std::string> RecordingRelayClient::Lines() const {
    std::vector<std::string> lines;
    for (const auto& raised : Sends) lines.push_back(std::to_string(raised.Code) + " " + raised.To());
    return lines;
}

}  // namespace ORV::Battle::Controllers::Testing
