#pragma once
// Why a relay client lost its connection; handed to the disconnected callback.

#include <string_view>

namespace Platform::Relay {

enum class DisconnectCause {
    None,
    DisconnectByClientLogic,  // the client asked for it
    Exception,                // the relay refused or failed an operation the client relies on
    ClientTimeout,            // the client lost the server, or the server never answered
    ServerTimeout,            // the room declared this client gone after its silence
    Other,
};

std::string_view ToString(DisconnectCause cause);

}  // namespace Platform::Relay
