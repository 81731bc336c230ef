#pragma once
// The relay seam of the event hub: Raise on NetMaster, NetOpponent and NetGlobal hands the event
// code and payload here. The battle-message layer implements it over the relay client (and picks
// the receivers by code range); tests install a recording fake. Installed with
// Streams::SetNetSender.

#include <any>
#include <cstdint>

namespace Modules::Streams::Core {

class INetEventSender {
public:
    virtual ~INetEventSender() = default;
    // code: the event's value as one byte; content: the payload, empty for none. Sent reliably;
    // the hub does not look at the outcome.
    virtual void Send(std::uint8_t code, const std::any& content) = 0;
};

}  // namespace Modules::Streams::Core
