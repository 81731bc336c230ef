#pragma once
// One region the relay client may connect to: its code and the last measured round trip.

#include <string>

namespace Platform::Relay {

struct Region {
    std::string Code;
    int Ping = 0;  // ms; meaningful only when WasPinged
    bool WasPinged = false;
};

}  // namespace Platform::Relay
