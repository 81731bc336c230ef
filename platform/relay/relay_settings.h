#pragma once
// The relay service's application settings, copied into the client before every connection,
// and the regions a networked relay may connect to.

#include <map>
#include <string>

namespace Platform::Relay {

struct RelaySettings {
    std::string AppIdRealtime;
    std::string AppVersion;
    // Region code → server address ("nats://127.0.0.1:4222"); an in-process relay names its
    // own servers instead.
    std::map<std::string, std::string> Regions{};
};

}  // namespace Platform::Relay
