#pragma once
// Every client's own side of a battle, master or not: it announces the client to the room,
// opens the HUD and the intro, paces the popups between rounds (the round's result, the summons
// for the next one, whose turn it is), keeps the player's hearts, and guards the battle's start:
// when no round starts for this client in time, the battle becomes a bot fight (players are
// missing) or goes on offline with this client as master and everyone else as bots. One per
// battle scene, bound by the session's battle installer; ticked once per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "ui/binding/state_role.h"

namespace ORV::Data {
class Storage;
class TutorialPhaseConf;
class UserInfo;
}  // namespace ORV::Data

namespace ORV::Battle::Payloads {
class PlayerEndRoundData;
class PlayerStartRoundData;
}  // namespace ORV::Battle::Payloads

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

struct ClientControllerDeps {
    ORV::Data::Storage& Storage;
    const ORV::Data::UserInfo& UserInfo;
    // Shared: the offline restart hands it to matchmaking.
    std::shared_ptr<Logic::BattleContext> Context;
    Logic::Teams& Teams;
    Logic::BattleManager& Manager;
    // The relay: this client is its master; the local relay player's user id.
    std::function<bool()> IsRelayMaster{};
    std::function<std::string()> RelayUserId{};
    // The tutorial phase of a tutorial fight (its rounds' summons popup numbers), else none.
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> Phase{};
    // Scenes without screens (tests and tools): the intro ends at once, as a skipped one does.
    bool SkipIntro = false;
};

class ClientController final : public Platform::DI::IInitializable,
                               public Platform::Engine::ITickable,
                               public Platform::Reactive::IDisposable {
public:
    // The popups' timing: the pause the round popup adds to the round's end popup duration, and
    // its fade out.
    static constexpr float RoundPauseSeconds = 0.7f;
    static constexpr float RoundPopupFadeSeconds = 0.4f;

    explicit ClientController(ClientControllerDeps deps);
    ~ClientController() override;
    ClientController(const ClientController&) = delete;
    ClientController& operator=(const ClientController&) = delete;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    std::int32_t Hearts() const { return _hearts; }
    std::int32_t RoundIndex() const { return _roundIndex; }
    bool BattleFinished() const { return _battleFinished; }
    // Seconds left before the fallback fires; 0 or below: idle.
    float FallbackTimer() const { return _fallbackTimer; }
    // The tail of the popups between rounds.
    const Platform::Promises::Promise<>& PopupChain() const { return _newRoundPopupsPromise; }

private:
    void SendPlayerReady();
    void OnTeamsReady();
    void IntroFinished();
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnRoundFinished(const Payloads::PlayerEndRoundData& data);
    void OnAddTurnPopup(Modules::UI::StateRole role);
    Platform::Promises::Promise<> ShowRoundPopup();
    Platform::Promises::Promise<> ShowBonusCardsPopup(std::int32_t round);
    Platform::Promises::Promise<> ShowTurnPopup(Modules::UI::StateRole role);
    // The two numbers of the summons popup after round `round`: base, then extra.
    std::pair<std::int32_t, std::int32_t> BonusNumbers(std::int32_t round);
    void OnFallback();
    void RestartBattleInOfflineMode();
    Platform::Promises::Promise<> EndChainOnFailure(const Platform::Promises::Promise<>& chain) const;

    ClientControllerDeps _deps;
    std::int32_t _hearts = 0;
    std::int32_t _roundIndex = 0;
    std::int32_t _alivePlayerUnits = 0;
    bool _battleFinished = false;
    bool _prevRoundWin = false;
    bool _missingRowWarned = false;
    float _fallbackTimer = 0.0f;
    std::optional<Platform::Promises::Promise<>> _nextRoundPromise;
    Platform::Promises::Promise<> _newRoundPopupsPromise = Platform::Promises::Promise<>::Resolved();
    Platform::Reactive::CompositeDisposable _subscriptions;
    // Until the offline room of a restart is joined.
    Platform::Reactive::Disposable _restartWatch;
    // The waits outlive the controller; what they run afterwards reaches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _disposed = false;
};

}  // namespace ORV::Battle::Controllers
