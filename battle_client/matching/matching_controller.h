#pragma once
// Turns the player's wish to fight into a running battle: the fight button (or the tutorial's
// fight), the matching commands with the region pings, the match pushes, a new battle context
// per battle (league, bot, field size, seeded generator, shop limit) rebound in the main context,
// the room manager of the fight mode started online or offline (bot, PvE, tutorial fights, the
// console's room, the offline restart), the way back to the home scene, and the alert that says
// why a battle ended abnormally, with relay disconnects filtered and throttled per frame.
// Every path from the fight button ends in a battle scene, a bot fight, an alert or the home
// scene. One per main context; main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_client/matching/match_push.h"
#include "battle_client/matching/photon_manager.h"
#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/relay/disconnect_cause.h"

class Amf;

namespace Platform::DI {
class DiContainer;
}
namespace Platform::Random {
class Generator;
}
namespace Platform::Relay {
class IRoomClient;
}
namespace ORV::Data {
class BattleSettings;
class RoomInfoConfig;
class Storage;
class TutorialPhaseConf;
class Tweaks;
class UserInfo;
enum class BattleErrorType : std::int32_t;
}  // namespace ORV::Data
namespace ORV::Project {
class AppContext;
}
namespace ORV::Battle::Logic {
class BattleContext;
class IBattleClock;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

class CoopPhotonManager;
class DuelPhotonManager;
class ITutorialPhases;
class PhotonRegionsManager;

struct MatchingDeps {
    ORV::Data::UserInfo& UserInfo;
    DuelPhotonManager& Duel;
    CoopPhotonManager& Coop;
    PhotonRegionsManager& Regions;
    // The main context, where each new battle context is rebound.
    Platform::DI::DiContainer& Container;
    const ITutorialPhases& Tutorial;
    ORV::Data::Storage& Storage;
    ORV::Project::AppContext& AppContext;
    const ORV::Data::BattleSettings& BattleSettings;
    const ORV::Data::Tweaks& Tweaks;
    const Logic::IBattleClock& BattleClock;
    const Platform::Relay::IRoomClient& Relay;
    // The engine's unseeded generator (offline seeds, the co-op bots' league and nicks).
    Platform::Random::Generator& LocalRandom;
    // The name of the active scene; empty when none.
    std::function<std::string()> ActiveScene;
};

// The alert text's cause for a relay disconnect; none for the disconnects that open no alert.
std::optional<ORV::Data::BattleErrorType> DisconnectErrorType(Platform::Relay::DisconnectCause cause,
                                                              bool backgroundLimitReached);

class MatchingController final : public Platform::DI::IInitializable,
                                 public Platform::Engine::ITickable,
                                 public Platform::Reactive::IDisposable {
public:
    explicit MatchingController(MatchingDeps deps);
    ~MatchingController() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Throws std::out_of_range for a mode other than Duel and Coop.
    void SetFightMode(Logic::FightMode mode);
    Logic::FightMode FightMode() const { return _fightMode; }
    IPhotonManager& PhotonManager() const { return *_photonManager; }
    // The battle arranged last; null before the first.
    const std::shared_ptr<Logic::BattleContext>& Context() const { return _context; }
    // The tutorial phase of the battle arranged last; null outside tutorial fights.
    const std::shared_ptr<const ORV::Data::TutorialPhaseConf>& Phase() const { return _phase; }

    void OnFightButtonClick(Logic::FightMode mode);
    void OnStartEsrvMatchingClick();
    void OnCancelEsrvMatchingClick();
    void OnMatchingSuccess(const Amf& data);
    void OnMatchingCoopError();
    void OnStartBotFight(Logic::FightMode mode);
    void OnStartDuelPveFight(std::int32_t botId);
    void OnStartCoopPveFight(std::int32_t botId);
    void StartTutorialFight(const std::shared_ptr<const ORV::Data::TutorialPhaseConf>& phase);
    void OnRunRoomInfoConf(const Logic::EsrvRoomInfo& room);
    void OnRestartOffline(const std::shared_ptr<Logic::BattleContext>& context);
    void OnReturnToBase();
    void OnBattleError(ORV::Data::BattleErrorType type);
    void OnPhotonDisconnected(Platform::Relay::DisconnectCause cause);

    // The three bot seats of an offline co-op room.
    std::vector<Logic::RoomPlayerInfo> GetCoopRoomBotsData(std::int32_t forceBotId);

private:
    bool StartOnlineWithRoomInfo(const Logic::EsrvRoomInfo& room);
    // False (after the unhandled-error alert) when the battle can't be built.
    bool SetBattleContext(const std::shared_ptr<Logic::BattleContext>& context, std::int32_t botId);
    std::shared_ptr<Logic::BattleContext> NewContext(const Logic::EsrvRoomInfo& room, std::int32_t botId,
                                                     bool botFight, const ORV::Data::TutorialPhaseConf* phase);
    void StartAfterRegionPinging(const Logic::EsrvRoomInfo& room, bool online);
    void BeginOffline(Logic::FightMode mode);
    void Refuse(const std::string& why);
    bool BattleArranged() const;
    // The bot id a battle plays: the given one when it names a content bot, else the default
    // bot (with a warning); 0 when there is none at all.
    std::int32_t ResolveBot(std::int32_t botId) const;
    std::int32_t ContentBotCastleLevel(std::int32_t botId) const;

    ORV::Data::UserInfo& _userInfo;
    DuelPhotonManager& _duel;
    CoopPhotonManager& _coop;
    PhotonRegionsManager& _regions;
    Platform::DI::DiContainer& _container;
    const ITutorialPhases& _tutorial;
    ORV::Data::Storage& _storage;
    ORV::Project::AppContext& _appContext;
    const ORV::Data::BattleSettings& _battleSettings;
    const ORV::Data::Tweaks& _tweaks;
    const Logic::IBattleClock& _battleClock;
    const Platform::Relay::IRoomClient& _relay;
    Platform::Random::Generator& _localRandom;
    std::function<std::string()> _activeScene;

    IPhotonManager* _photonManager;
    Logic::FightMode _fightMode = Logic::FightMode::Duel;
    bool _returnToBaseStarted = false;
    bool _backgroundLimitReached = false;
    std::shared_ptr<Logic::BattleContext> _context;
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> _phase;
    Platform::Reactive::CompositeDisposable _subscriptions;

    // A room start waiting for the region measurement to end.
    struct PendingStart {
        Logic::EsrvRoomInfo Room;
        bool Online = false;
        std::uint64_t Generation = 0;
    };
    std::optional<PendingStart> _pendingStart;
    std::uint64_t _startGeneration = 0;
    // The run of disconnects not yet reported: its last cause and the frame of its last one.
    std::optional<Platform::Relay::DisconnectCause> _disconnectCause;
    std::int64_t _disconnectFrame = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _disposed = false;
};

}  // namespace ORV::Battle::Controllers
