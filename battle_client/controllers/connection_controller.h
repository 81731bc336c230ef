#pragma once
// Watches the link between this client and the room's master during a battle. A non-master sends
// the master a numbered ping every MasterPingInterval and the master answers each; the answers
// feed the master round-trip average, and once the oldest ping still unanswered is older than
// the interval the battle waits for the master (simulation, input and HUD pause) behind the
// waiting overlay until the master is heard again. Measuring from the oldest unanswered ping,
// not the last one sent, is what lets a master that stopped answering be judged lost while
// pings keep going out. It also samples the relay's own round trip every frame. One per battle
// scene, on every client; both of its loops run in Tick, the overdue check before the send.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Payloads {
class MasterPingData;
class PlayerPingAcceptData;
}  // namespace ORV::Battle::Payloads

namespace ORV::Battle::Logic {
class BattleContext;
class Player;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

struct ConnectionDeps {
    Logic::BattleContext& Context;
    Logic::Teams& Teams;
    // GameSettings' master ping interval, seconds.
    float MasterPingInterval = 1.0f;
    // Real time since start-up, in seconds: the pings' send times and their round trips.
    std::function<double()> RealTime{};
    std::function<bool()> IsRelayMaster{};
    // The relay client's smoothed round trip in ms; absent: 0.
    std::function<int()> RelayRoundTripMs{};
};

class ConnectionController final : public Platform::DI::IInitializable,
                                   public Platform::Engine::ITickable,
                                   public Platform::Reactive::IDisposable {
public:
    static constexpr double OverlayFadeOutSeconds = 0.5;

    explicit ConnectionController(ConnectionDeps deps);
    ~ConnectionController() override;
    ConnectionController(const ConnectionController&) = delete;
    ConnectionController& operator=(const ConnectionController&) = delete;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    bool IsActive() const { return _isActive; }
    std::int32_t LastSentPingId() const { return _lastSentPingId; }
    std::int32_t LastAcceptedPingId() const { return _lastAcceptedPingId; }

    // The handlers, public so that a benchmark can drive them without the hub.
    void OnTeamsReady() { _isActive = true; }
    void OnRestartOffline();
    void OnBattleFinish() { Deactivate(); }
    void OnPingAccept(const Payloads::PlayerPingAcceptData& data);
    void OnMasterPing(const Payloads::MasterPingData& data);

private:
    // Send times of the latest pings by id, to find the oldest unanswered one after an answer.
    static constexpr std::size_t SentKept = 16;
    struct Sent {
        std::int32_t Id = -1;
        double Time = 0;
    };

    double RealNow() const;
    bool IsMaster() const { return _deps.IsRelayMaster && _deps.IsRelayMaster(); }
    bool Unanswered() const { return _lastAcceptedPingId < _lastSentPingId; }
    bool Finished() const;
    void Deactivate();
    void Check(double now);
    void Send(double now);
    void SetWaiting(bool waiting);
    void OnWaitingForMasterValueChanged(bool waiting);

    ConnectionDeps _deps;
    bool _isActive = false;
    bool _started = false;
    const Logic::Player* _self = nullptr;
    double _nextSendTime = 0;
    std::int32_t _lastSentPingId = 0;
    std::int32_t _lastAcceptedPingId = 0;
    std::int32_t _firstSentPingId = -1;
    double _lastSendTime = 0;
    // The send time of the oldest ping not answered yet.
    double _oldestUnansweredTime = 0;
    // WaitingForMaster was raised in this stretch of unanswered pings.
    bool _waitRaised = false;
    std::array<Sent, SentKept> _sent{};
    bool _lastWaiting = false;
    bool _overlayOpen = false;
    double _overlayCloseAt = -1;
    Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Battle::Controllers
