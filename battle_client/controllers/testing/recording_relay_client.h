#pragma once
// A relay client of a room of one for the controllers' tests: it records every raised event with
// its receivers and hands back to the hub, on Flush, those this client itself would receive (to
// all, to the master while it is the master, to a group it listens to but for "others").

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/relay/relay_client.h"

namespace ORV::Battle::Controllers::Testing {

class RecordingRelayClient final : public Platform::Relay::IRelayClient {
public:
    struct Raised {
        std::uint8_t Code = 0;
        std::any Content;
        Platform::Relay::RaiseEventOptions Options;
        // "all", "master", "others", "group 4".
        std::string To() const;
    };

    bool Master = true;
    std::vector<Raised> Sends;

    bool RegisterType(std::type_index, std::uint8_t, Platform::Relay::SerializeMethod,
                      Platform::Relay::DeserializeMethod) override {
        return true;
    }
    bool RaiseEvent(std::uint8_t code, const std::any& content, const Platform::Relay::RaiseEventOptions& options,
                    const Platform::Relay::SendOptions&) override;
    bool ChangeGroups(std::span<const std::uint8_t>, std::span<const std::uint8_t>) override { return true; }
    bool IsMasterClient() const override { return Master; }
    int LocalActorNumber() const override { return 1; }
    bool InRoom() const override { return true; }
    bool IsConnected() const override { return true; }
    bool OfflineMode() const override { return false; }
    bool LeaveRoom() override { return true; }
    void Disconnect() override {}
    void AddCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    void RemoveCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    const Platform::Relay::RelaySettings& ServerSettings() const override { return _settings; }
    void SetAppId(std::string) override {}
    void SetAppVersion(std::string) override {}

    // Routes what reached this client to the hub (queued, as the relay does), in raise order.
    void Flush();
    // "157 all" per send since the last Clear, in order.
    std::vector<std::string> Lines() const;
    void Clear() { Sends.clear(); }

private:
    Platform::Relay::RelaySettings _settings;
    std::vector<Raised> _loopback;
};

}  // namespace ORV::Battle::Controllers::Testing
