#pragma once
// The relay client whose connection the disconnection wait watches. Installed by whoever owns
// the client (the battle session) and uninstalled with it. Main thread.

namespace Platform::Relay {
class IRelayClient;
}

namespace ORV::Project {

// nullptr uninstalls; the client must outlive its installation.
void SetRelayClient(const Platform::Relay::IRelayClient* client);
const Platform::Relay::IRelayClient* GetRelayClient();

}  // namespace ORV::Project
