#pragma once
// Test fake of the relay seam: records every send in order, delivers nothing.

#include <any>
#include <cstdint>
#include <vector>

#include "core/events/net_event_sender.h"

namespace Modules::Streams::Core {

class RecordingNetEventSender final : public INetEventSender {
public:
    struct Sent {
        std::uint8_t Code;
        std::any Content;
    };

    void Send(std::uint8_t code, const std::any& content) override { Sends.push_back({code, content}); }

    std::vector<Sent> Sends;
};

}  // namespace Modules::Streams::Core
