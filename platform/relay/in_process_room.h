#pragma once
// A relay room of several local clients in one process, for offline play (a room of one
// client) and for tests of everything that talks through the relay. Events are delivered on
// Tick in the one order in which they were raised; every content value travels as bytes
// through the sender's and each receiver's payload registry, as over the network. The first
// client present is the master; when the master leaves, the present client with the lowest
// actor number takes over.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/tickable.h"
#include "platform/relay/relay_client.h"

namespace Platform::Relay {

class InProcessRoom;

class InProcessRelayClient final : public IRelayClient {
public:
    bool RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                      DeserializeMethod deserialize) override;
    bool RaiseEvent(std::uint8_t code, const std::any& content, const RaiseEventOptions& options,
                    const SendOptions& sendOptions) override;
    bool ChangeGroups(std::span<const std::uint8_t> groupsToRemove,
                      std::span<const std::uint8_t> groupsToAdd) override;
    bool IsMasterClient() const override;
    int LocalActorNumber() const override { return _actorNumber; }
    bool InRoom() const override { return _inRoom; }
    bool IsConnected() const override { return _connected; }
    bool OfflineMode() const override { return _offline; }
    bool LeaveRoom() override;
    void Disconnect() override;
    void AddCallbackTarget(IOnEventCallback& target) override;
    void RemoveCallbackTarget(IOnEventCallback& target) override;
    const RelaySettings& ServerSettings() const override;
    void SetAppId(std::string appId) override { _appId = std::move(appId); }
    void SetAppVersion(std::string appVersion) override { _appVersion = std::move(appVersion); }

    const std::string& AppId() const { return _appId; }
    const std::string& AppVersion() const { return _appVersion; }
    bool ListensTo(std::uint8_t group) const { return _groups[group]; }

private:
    friend class InProcessRoom;
    InProcessRelayClient(InProcessRoom& room, int actorNumber, bool offline);
    void Deliver(std::uint8_t code, std::span<const std::uint8_t> content, int sender);

    InProcessRoom& _room;
    int _actorNumber;
    bool _offline;
    bool _inRoom = true;
    bool _connected = true;
    std::array<bool, 256> _groups{};
    PayloadRegistry _registry;
    std::vector<IOnEventCallback*> _targets;
    std::string _appId;
    std::string _appVersion;
};

class InProcessRoom final : public Engine::ITickable {
public:
    enum class Mode { Online, Offline };

    explicit InProcessRoom(RelaySettings settings = {}, Mode mode = Mode::Online);
    ~InProcessRoom() override;
    InProcessRoom(const InProcessRoom&) = delete;
    InProcessRoom& operator=(const InProcessRoom&) = delete;

    // A new client in the room with the next actor number (1, 2, ...). An offline room takes
    // one client only (std::logic_error for a second).
    InProcessRelayClient& Join();

    // Delivers every event raised before this call, in raise order; events raised by the
    // callbacks wait for the next Tick.
    void Tick() override;
    std::size_t PendingCount() const { return _pending.size(); }

    const RelaySettings& Settings() const { return _settings; }
    int MasterActorNumber() const { return _master; }

private:
    friend class InProcessRelayClient;
    struct Message {
        std::uint8_t Code;
        std::vector<std::uint8_t> Content;
        int Sender;
        std::vector<int> Receivers;
    };

    void Raise(const InProcessRelayClient& sender, std::uint8_t code, std::vector<std::uint8_t> content,
               const RaiseEventOptions& options);
    void Left(const InProcessRelayClient& client);
    InProcessRelayClient* Present(int actorNumber) const;

    RelaySettings _settings;
    Mode _mode;
    std::vector<std::unique_ptr<InProcessRelayClient>> _clients;
    std::deque<Message> _pending;
    int _master = 0;
};

}  // namespace Platform::Relay
