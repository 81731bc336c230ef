#pragma once
// Records, at one client, every battle message it sends and receives through the relay: the
// code, the sender's actor, the receivers (a send's group; a receipt: this client), the client's
// engine frame and the battle's round, in the order they happened. Installed in place of the
// relay client the battle messages go out through (NetworkUtils), it forwards every call; it
// hears the receipts as one more callback target. A room manager that attaches its relay again
// (an offline restart) takes it out of the sends' way until Reattach.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/relay/relay_client.h"

namespace ORV::Battle::Controllers::Testing {

struct RoomMessage {
    bool Sent = false;
    std::uint8_t Code = 0;
    int Sender = 0;
    // "master", "all", "others", "group N" for a send; "self" for a receipt.
    std::string Receivers;
    std::int64_t Frame = 0;
    std::int32_t Round = 0;
};

class RoomMessageRecorder final : public Platform::Relay::IRelayClient, public Platform::Relay::IOnEventCallback {
public:
    // `round`: the battle's round index at this moment (absent: 0).
    RoomMessageRecorder(Platform::Relay::IRelayClient& inner, std::function<std::int32_t()> round = {});
    ~RoomMessageRecorder() override;
    RoomMessageRecorder(const RoomMessageRecorder&) = delete;
    RoomMessageRecorder& operator=(const RoomMessageRecorder&) = delete;

    // Battle messages go out through the recorder from now on, in the current client context.
    void Install();
    // Back to the inner client, if the recorder is still the one attached.
    void Uninstall();
    // Installed, in front again if a room manager attached the inner client since.
    void Reattach();

    const std::vector<RoomMessage>& Messages() const { return _messages; }

    bool RegisterType(std::type_index type, std::uint8_t code, Platform::Relay::SerializeMethod serialize,
                      Platform::Relay::DeserializeMethod deserialize) override;
    bool RaiseEvent(std::uint8_t code, const std::any& content, const Platform::Relay::RaiseEventOptions& options,
                    const Platform::Relay::SendOptions& sendOptions) override;
    bool ChangeGroups(std::span<const std::uint8_t> groupsToRemove, std::span<const std::uint8_t> groupsToAdd) override;
    bool IsMasterClient() const override { return _inner.IsMasterClient(); }
    int LocalActorNumber() const override { return _inner.LocalActorNumber(); }
    bool InRoom() const override { return _inner.InRoom(); }
    bool IsConnected() const override { return _inner.IsConnected(); }
    bool OfflineMode() const override { return _inner.OfflineMode(); }
    int RoundTripTime() const override { return _inner.RoundTripTime(); }
    bool LeaveRoom() override { return _inner.LeaveRoom(); }
    void Disconnect() override { _inner.Disconnect(); }
    void AddCallbackTarget(Platform::Relay::IOnEventCallback& target) override { _inner.AddCallbackTarget(target); }
    void RemoveCallbackTarget(Platform::Relay::IOnEventCallback& target) override {
        _inner.RemoveCallbackTarget(target);
    }
    const Platform::Relay::RelaySettings& ServerSettings() const override { return _inner.ServerSettings(); }
    void SetAppId(std::string appId) override { _inner.SetAppId(std::move(appId)); }
    void SetAppVersion(std::string appVersion) override { _inner.SetAppVersion(std::move(appVersion)); }

    void OnEvent(const Platform::Relay::EventData& event) override;

private:
    RoomMessage Now(bool sent, std::uint8_t code, int sender, std::string receivers) const;

    Platform::Relay::IRelayClient& _inner;
    std::function<std::int32_t()> _round;
    std::vector<RoomMessage> _messages;
    bool _installed = false;
};

// "1 from 1 to master at round 0", one message as a line.
std::string ToString(const RoomMessage& message);

}  // namespace ORV::Battle::Controllers::Testing
