#pragma once
// The relay service's application settings, copied into the client before every connection.

#include <string>

namespace Platform::Relay {

struct RelaySettings {
    std::string AppIdRealtime;
    std::string AppVersion;
};

}  // namespace Platform::Relay
