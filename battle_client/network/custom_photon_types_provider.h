#pragma once
// Registers every battle payload class with a relay client under its event code, with one
// shared writer and reader per client context. Called once per relay client before it joins a
// room: the shell's start-up for the app's client; tests and tools for the clients they make.

namespace Platform::Relay {
class IRelayClient;
}

namespace ORV::Battle::Controllers {

class CustomPhotonTypesProvider {
public:
    CustomPhotonTypesProvider() = delete;
    // False (and an error line) when the client had some type or code already.
    static bool Register(Platform::Relay::IRelayClient& client);
};

}  // namespace ORV::Battle::Controllers
