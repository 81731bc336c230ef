#pragma once
// One room event as the relay client hands it to its callback targets: the one-byte code, the
// content (empty when the sender sent none) and the sender's actor number.

#include <any>
#include <cstdint>

namespace Platform::Relay {

struct EventData {
    std::uint8_t Code = 0;
    std::any CustomData;
    int Sender = 0;
};

// Receives every event of the client's room on the main thread.
class IOnEventCallback {
public:
    virtual ~IOnEventCallback() = default;
    virtual void OnEvent(const EventData& event) = 0;
};

}  // namespace Platform::Relay
