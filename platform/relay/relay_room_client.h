#pragma once
// The relay room client over any transport (IRelayBackend): it joins rooms through their
// entries, publishes signed envelopes into the room's order, reads the whole order from its
// first record and derives from it, the same way on every client, the present players, the
// master (the lowest actor present), the receivers of each event, silence and server time.
// Nothing it reads reaches a callback unchecked: a record whose subject and claimed actor
// differ, whose actor is absent, whose signature fails or whose sequence is not new is refused
// with one warning. Offline mode is always a private in-process room of one.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/tickable.h"
#include "platform/relay/envelope.h"
#include "platform/relay/relay_backend.h"
#include "platform/relay/relay_fault_plan.h"
#include "platform/relay/room_client.h"
#include "platform/relay/room_entry.h"
#include "platform/relay/signing_key.h"
#include "platform/time/clock.h"

namespace Platform::Engine {
class Preferences;
}

namespace Platform::Relay {

class InProcessRelay;

struct RelayClientOptions {
    const RelayFaultPlan* Faults = nullptr;
    // Where the best region is kept; nullptr: the client context's preferences.
    Engine::Preferences* Preferences = nullptr;
};

class RelayRoomClient final : public IRoomClient, public Engine::ITickable {
public:
    static constexpr int HeartbeatIntervalMs = 250;
    static constexpr int DefaultDisconnectTimeoutMs = 10000;
    static constexpr int MaxEnvelopesPerSecond = 200;
    static constexpr const char* BestRegionKey = "RelayBestRegion";

    RelayRoomClient(std::unique_ptr<IRelayBackend> backend, const IClock& clock, RelaySettings settings,
                    RelayClientOptions options = {});
    ~RelayRoomClient() override;
    RelayRoomClient(const RelayRoomClient&) = delete;
    RelayRoomClient& operator=(const RelayRoomClient&) = delete;

    // IRelayClient
    bool RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                      DeserializeMethod deserialize) override;
    bool RaiseEvent(std::uint8_t code, const std::any& content, const RaiseEventOptions& options,
                    const SendOptions& sendOptions) override;
    bool ChangeGroups(std::span<const std::uint8_t> groupsToRemove,
                      std::span<const std::uint8_t> groupsToAdd) override;
    bool IsMasterClient() const override;
    int LocalActorNumber() const override { return _actor; }
    bool InRoom() const override { return _joined; }
    bool IsConnected() const override { return _state != State::Disconnected; }
    bool OfflineMode() const override { return _offline; }
    int RoundTripTime() const override { return _roundTrip; }
    bool LeaveRoom() override;
    void Disconnect() override;
    void AddCallbackTarget(IOnEventCallback& target) override;
    void RemoveCallbackTarget(IOnEventCallback& target) override;
    const RelaySettings& ServerSettings() const override { return _settings; }
    void SetAppId(std::string appId) override { _appId = std::move(appId); }
    void SetAppVersion(std::string appVersion) override { _appVersion = std::move(appVersion); }

    // IRoomClient
    void SetAutomaticallySyncScene(bool on) override { _syncScene = on; }
    void SetKeepAliveInBackground(float seconds) override { _keepAliveSeconds = seconds; }
    void SetDisconnectTimeout(int milliseconds) override { _disconnectTimeoutMs = milliseconds; }
    void SetUserId(std::string userId) override { _userId = std::move(userId); }
    void SetSceneLoader(std::function<void(const std::string&)> loader) override { _sceneLoader = std::move(loader); }
    bool ConnectToRegion(const std::string& code) override;
    bool ConnectUsingSettings() override;
    void DeleteBestRegionPreference() override;
    std::vector<Region> EnabledRegions() const override;
    void PingRegion(const std::string& code, std::function<void(const Region&)> done) override;
    void SetOfflineMode(bool on) override;
    void SetApplicationPaused(bool paused) override;
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
    bool JoinRoom(const std::string& name) override;
    bool JoinRandomRoom() override;
    std::optional<RoomView> CurrentRoom() const override;
    bool SetMaxPlayers(int maxPlayers) override;
    bool SetRoomProperties(const Properties& changes) override;
    Player LocalPlayer() const override;
    bool SetLocalPlayerProperties(const Properties& changes) override;
    bool LoadLevel(const std::string& scene) override;
    std::int32_t ServerTimestamp() const override;
    void AddConnectionTarget(IConnectionCallbacks& target) override;
    void RemoveConnectionTarget(IConnectionCallbacks& target) override;
    void AddMatchmakingTarget(IMatchmakingCallbacks& target) override;
    void RemoveMatchmakingTarget(IMatchmakingCallbacks& target) override;
    void AddInRoomTarget(IInRoomCallbacks& target) override;
    void RemoveInRoomTarget(IInRoomCallbacks& target) override;
    void Service() override;
    void Tick() override { Service(); }

    const std::string& AppId() const { return _appId; }
    const std::string& AppVersion() const { return _appVersion; }
    const std::string& RegionCode() const { return _region; }
    int DisconnectTimeout() const { return _disconnectTimeoutMs; }
    float KeepAliveInBackground() const { return _keepAliveSeconds; }
    // In the background (paused, or frozen by relay.freeze_ms as of the last Service): reading
    // nothing.
    bool InBackgroundNow() const { return _paused || NowMs() < _frozenUntilMs; }
    // Envelopes held back by relay.delay_ms and relay.jitter_ms.
    std::size_t OutgoingCount() const { return _outgoing.size(); }
    // Where this client is in the room's order: the position of the last record it read and of
    // the last one it stored. A read limit (0: none) holds every later record for a later step,
    // so that a test can cut every client's reading at the same point of the order.
    std::uint64_t ReadPosition() const { return _readPosition; }
    std::uint64_t LastPublished() const;
    void SetReadLimit(std::uint64_t position) { _readLimit = position; }

private:
    enum class State { Disconnected, Connected, Joining, InRoom };
    struct Actor {
        std::string UserId;
        Properties CustomProperties;
        std::unique_ptr<VerifyingKey> Key;
        std::uint64_t LastSequence = 0;
        std::int64_t LastHeardMs = 0;
        std::array<bool, 256> Groups{};
        bool Accused = false;
    };
    struct RateWindow {
        std::int64_t Second = 0;
        int Count = 0;
        int Dropped = 0;
    };
    struct PendingPing {
        std::string Code;
        std::future<std::optional<int>> Result;
        std::function<void(const Region&)> Done;
    };
    struct Outgoing {
        std::int64_t DueMs;
        std::vector<std::uint8_t> Bytes;
    };
    template <class T>
    struct Targets {
        std::vector<T*> List;
        void Add(T& target);
        void Remove(T& target);
        template <class F>
        void Each(F&& call);
    };

    IRelayBackend& Backend();
    std::int64_t NowMs() const;
    bool Killed() const;
    bool InBackground();
    bool KeptAlive() const;
    void Later(std::function<void()> callback);
    void FinishPings();
    void FinishConnectPings();
    void AbandonConnect();
    bool Connect(const std::string& code);
    bool Join(const std::string& name, const RoomOptions* create);
    void JoinFailed(bool creating, RoomError code, const std::string& message);
    bool UpdateEntry(const std::function<bool(RoomEntry&)>& change);
    void ForgetRoom();
    void DropConnection(DisconnectCause cause);
    bool Send(EnvelopeKind kind, std::vector<std::uint8_t> body, int eventCode = -1);
    bool PublishNow(std::span<const std::uint8_t> bytes);
    void FlushOutgoing(bool all = false);
    void Read(const StoredRecord& record);
    void Apply(const Envelope& envelope, const StoredRecord& record);
    bool CountRate(int actor, std::int64_t timestampMs);
    void Refuse(int actor, const std::string& reason);
    void Heartbeat();
    void CheckSilence();
    void UpdateMaster();
    Player MakePlayer(int actor) const;
    void DeliverEvent(int sender, const std::vector<std::uint8_t>& body);
    void AddTimeSample(std::int64_t sentMs, std::int64_t storedMs);

    std::unique_ptr<IRelayBackend> _backend;
    std::unique_ptr<InProcessRelay> _offlineRelay;
    std::unique_ptr<IRelayBackend> _offlineBackend;
    const IClock& _clock;
    RelaySettings _settings;
    RelayClientOptions _options;
    std::string _appId;
    std::string _appVersion;
    std::string _userId;
    bool _syncScene = false;
    float _keepAliveSeconds = 0.0f;
    int _disconnectTimeoutMs = DefaultDisconnectTimeoutMs;
    std::function<void(const std::string&)> _sceneLoader;
    std::map<std::string, Region> _regions;
    PayloadRegistry _registry;

    State _state = State::Disconnected;
    bool _offline = false;
    std::string _region;
    std::deque<std::function<void()>> _later;
    std::vector<PendingPing> _pings;
    // ConnectUsingSettings's measurements, and those of a connect given up before they ended.
    std::vector<PendingPing> _connectPings;
    std::vector<PendingPing> _abandonedPings;
    bool _connecting = false;

    // The room.
    std::string _roomName;
    bool _created = false;
    bool _joined = false;
    int _actor = 0;
    int _master = 0;
    int _maxPlayers = 0;
    std::optional<SigningKey> _key;
    std::uint64_t _sequence = 0;
    Properties _localProperties;
    Properties _roomProperties;
    std::map<int, Actor> _present;
    std::set<int> _seen;
    std::map<int, RateWindow> _rates;
    std::deque<Outgoing> _outgoing;
    std::uint64_t _published = 0;
    std::uint32_t _jitterState = 1;
    std::int64_t _lastHeartbeatMs = 0;
    std::int64_t _ownEchoMs = 0;
    std::int64_t _joinSentMs = 0;
    std::vector<StoredRecord> _inbox;
    std::vector<StoredRecord> _held;
    std::uint64_t _readPosition = 0;
    std::uint64_t _readLimit = 0;
    std::uint64_t _roomEpoch = 0;

    // Server time: the offset of the sample with the smallest round trip among the recent ones.
    std::deque<std::pair<std::int64_t, std::int64_t>> _timeSamples;  // round trip, offset
    std::int64_t _serverOffsetMs = 0;
    int _roundTrip = 0;

    // Faults.
    std::uint64_t _faultGeneration = 0;
    std::int64_t _frozenUntilMs = 0;
    std::int64_t _frozenSinceMs = 0;
    bool _paused = false;
    std::int64_t _pausedSinceMs = 0;

    Targets<IOnEventCallback> _eventTargets;
    Targets<IConnectionCallbacks> _connectionTargets;
    Targets<IMatchmakingCallbacks> _matchmakingTargets;
    Targets<IInRoomCallbacks> _inRoomTargets;
};

}  // namespace Platform::Relay
