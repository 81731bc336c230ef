#pragma once
// What the duel and co-op game controllers share: gathering the players, the battle start,
// activation and take-over, the preparation timer, round judging from the castles the player
// controller holds, the pause before the next round, the battle end and its report. Every
// instance follows the master's messages; the activated one sends them. Built by the battle
// scene's installer for the fight mode.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/relay_room_player.h"
#include "battle/units/unit_handle.h"
#include "battle_client/controllers/game_controller.h"
#include "core/amf/amf.h"
#include "core/env/realtime_timer.h"
#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/random/generator.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class FightResultsManager;
class MobsManager;
class Player;
class StatisticManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

class FightFinishGuard;
class PlayerController;

struct GameControllerDeps {
    Logic::BattleContext& Context;
    Logic::BattleManager& Manager;
    Logic::Teams& Teams;
    PlayerController& Player;
    FightFinishGuard& FinishGuard;
    // The client's own generator: the shops the master draws.
    Platform::Random::Generator& Engine;
    // Optional collaborators; absent ones are skipped.
    Logic::MobsManager* Mobs = nullptr;
    Logic::StatisticManager* Statistics = nullptr;
    Logic::FightResultsManager* Results = nullptr;
    std::int32_t DeckIndex = 0;
    std::int32_t WinRoundsCount = 0;
    // The developer switch; the installer passes it only in builds that are not the store's.
    bool BreakOpponentStartRound = false;
    // The relay's master at this moment.
    std::function<bool()> IsRelayMaster{};
    // The room's players, as the teams' Init matches them to the battle's players.
    std::function<std::vector<Logic::RelayRoomPlayer>()> RelayPlayers{};
    // The master's mobs for the battle start (drawn on its own generators).
    std::function<std::vector<Payloads::MobData>()> GenerateMobs{};
    // The opponent reveal: its length in seconds, and its reset.
    std::function<float()> OpponentAnimationDuration{};
    std::function<void()> ClearOpponentAnimations{};
    // A tutorial round's fixed shop for a player, else none.
    std::function<const std::vector<Payloads::ShopCard>*(std::int32_t round, const Logic::Player&)> SummonSequence{};
};

class BaseGameController : public IGameController,
                           public Platform::DI::IInitializable,
                           public Platform::Engine::ITickable,
                           public Platform::Reactive::IDisposable {
public:
    static constexpr float RoundPauseSeconds = 0.7f;

    explicit BaseGameController(GameControllerDeps deps);
    ~BaseGameController() override;
    BaseGameController(const BaseGameController&) = delete;
    BaseGameController& operator=(const BaseGameController&) = delete;

    bool IsActivated() const override { return _isActivated; }
    void Activate(const Payloads::SharedState* state) override;
    void Deactivate() override;
    void BotActivated() override;

    virtual std::int32_t PlayersMax() const = 0;
    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    bool IsRoundPrepareFinishSubscribed() const { return _roundEndArmed; }
    std::int32_t RoundIndex() const { return _roundIndex; }
    const std::vector<Logic::WinnerType>& WinHistory() const { return _winHistory; }
    bool IsWaitingForNextRound() const { return _isWaitingForNextRound; }
    bool WaitForRoundFinish() const { return _waitForRoundFinish; }
    bool IsPrepareTimerArmed() const { return _prepareArmed; }
    bool IsRoundPauseArmed() const { return _pauseArmed; }
    std::int32_t TotalFightFrames() const { return _totalFightFrames; }

    // Ends the battle for `winner`: every player is told (the master's side of it).
    void FinishBattle(Logic::WinnerType winner);

protected:
    virtual void BattleReady() = 0;
    virtual void StartRound() = 0;
    virtual void RoundPrepareFinish() = 0;
    virtual void EndGame();
    virtual void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    virtual void OnFightReady(std::int32_t playerId) = 0;
    virtual void OnFightFinishSuccess(const Payloads::PlayerBattleFinishData& data, const Amf& reply) = 0;
    // Timers of the mode's own (pick turns), stopped with the others.
    virtual void StopModeTimers() {}

    void StartBattle(const std::vector<Payloads::MobData>& mobs);
    void ArmPrepareTimer(float seconds);
    void StopPrepareTimer();
    void RoundPrepareFinishSubscribe();
    void DropRoundEndTriggers();
    void OnFightNotReady(std::int32_t playerId);
    void SendFightStarted(Logic::FightMode mode, const Logic::Player* opponent,
                          const std::vector<Payloads::MobData>& mobs);
    bool IsRelayMaster() const { return _deps.IsRelayMaster && _deps.IsRelayMaster(); }
    // A player the message named; a failed lookup is logged (the gate lets only known ids in).
    Logic::Player* FindPlayer(std::int32_t playerId, const char* where) const;
    // The round's start for one player: summons, castle, readiness and its shop.
    void PrepareSeat(Logic::Player& player, bool ownSide);
    Logic::Player* Self() const;

    GameControllerDeps _deps;
    std::int32_t _roundIndex = 0;
    std::int32_t _statRoundIndex = 0;
    std::int32_t _totalFightFrames = 0;
    bool _waitForRoundFinish = false;
    bool _battleFinishReceived = false;
    bool _isStartRoundDataReceived = false;
    bool _isWaitingForNextRound = false;
    bool _isBattleIntroFinished = false;
    bool _isActivated = false;
    std::vector<Logic::WinnerType> _winHistory;
    Platform::Reactive::CompositeDisposable _disposable;
    Platform::Reactive::CompositeDisposable _activeDisposable;
    // Replies that come after the controller is gone reach nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

private:
    void OnPlayerReady(const Payloads::PlayerReadyData& data);
    void OnBattleUnitsReady(const std::vector<Logic::UnitHandle>& units);
    void OnRoundFinished(const Payloads::PlayerEndRoundData& data);
    void OnBattleFinish(const Payloads::PlayerBattleFinishData& data);
    void FinishRound();
    void FinishRoundDelayed();
    void SyncMobs(const std::vector<Payloads::EndRoundMobData>& mobs);
    void SubscribeAuthority();
    void SetRoundIndex(std::int32_t index);

    ORV::Project::RealtimeTimer _prepareTimer;
    ORV::Project::RealtimeTimer _pauseTimer;
    Platform::Reactive::CompositeDisposable _roundDisposable;
    Platform::Reactive::Disposable _prepareSubscription;
    Platform::Reactive::Disposable _finishRoundDisposable;
    bool _prepareArmed = false;
    bool _pauseArmed = false;
    bool _roundEndArmed = false;
    bool _disposed = false;
};

// Floored percentage of a castle; a castle without hit points counts 0 %.
std::int32_t CastlePercent(std::int32_t hp, std::int32_t fullHp);

}  // namespace ORV::Battle::Controllers
