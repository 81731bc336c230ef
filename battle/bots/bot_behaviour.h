#pragma once
// The decisions of a seat that no person plays: at each round start it buys its shop cards and
// places them on cells chosen from a priority grid (card lines, buffs, where the castles were hit
// last round) and the bot row's position possibilities, then reports its squad and readiness.
// Every client holds one per seat; it acts only while activated, on the client with authority.
// Its draws use the client's engine generator, never the battle's shared one: what it decides
// reaches the others as ordinary squad and readiness messages.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/payloads/squad_unit_info.h"
#include "battle/players/bot_behaviour.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_runner.h"
#include "platform/random/generator.h"
#include "platform/reactive/composite_disposable.h"

namespace ServerData {
class Bot;
class BotSettings;
class Cards;
}  // namespace ServerData

namespace ORV::Battle::Logic {

class BattleContext;
class UnitArena;
class Player;
struct BattleUnitDamageInfo;

// What a bot reads of the battle around it; the battle installer binds each member.
struct BotServices {
    const BattleContext* Context = nullptr;
    Grid::SlotManager* Slots = nullptr;
    Grid::CardLookup Cards;
    std::function<const ServerData::Bot*(std::int32_t botId)> BotRow;
    const ServerData::BotSettings* Settings = nullptr;
    std::function<bool(std::int32_t playerId)> IsSelf;
    // The shared round history.
    std::function<std::vector<WinnerType>()> RoundHistory;
    // The teammate's replicated squad, none without a teammate.
    std::function<const std::vector<Payloads::SquadUnitInfo>*(const Player& bot)> TeammateSquad;
    std::function<bool(std::int32_t uniqId)> IsDeadUnit;
    // The logic cells of the living mobs.
    Grid::MobCells LivingMobs;
    // A tutorial round that holds back the local player's bot teammate.
    std::function<bool(const Player& bot)> DelayTeammateLogic;
    // Resolves the attackers of castle hits.
    const UnitArena* Units = nullptr;
    Platform::Engine::RoutineRunner* Routines = nullptr;
    Platform::Random::Generator* Engine = nullptr;
    // Duel wait: whole seconds in [Min, Max); co-op wait: seconds in [Min, Max].
    std::int32_t FightUndoDelayMin = 0, FightUndoDelayMax = 0;
    float ThinkingTimeMin = 0, ThinkingTimeMax = 0;
    std::int32_t SmilesCount = 0;
    bool EnableAdvancedLogs = false;
};

class BotBehaviour final : public IBotBehaviour {
public:
    // The container's factory of behaviours; the installer binds it to the battle's services.
    class Factory {
    public:
        explicit Factory(BotServices services) : _services(std::move(services)) {}
        std::unique_ptr<BotBehaviour> Create() const { return std::make_unique<BotBehaviour>(_services); }

    private:
        BotServices _services;
    };

    explicit BotBehaviour(BotServices services);
    ~BotBehaviour() override;
    BotBehaviour(const BotBehaviour&) = delete;
    BotBehaviour& operator=(const BotBehaviour&) = delete;

    void Init(std::int32_t botId, Player& player) override;
    void Activate(const std::vector<Payloads::SquadUnitInfo>* squad, bool replaced) override;
    void Deactivate() override;
    void Perform() override;
    void Dispose() override;

    // The cell for a card to buy, in the bot's own half; unset when the half is full.
    Coords CalcCoords(const ServerData::Cards& card);
    void UpdateField();
    Coords GetEmptySlot();
    bool IsEmptySlot(std::int32_t row, std::int32_t col) const;
    bool IsBusyByMob(std::int32_t row, std::int32_t col) const;
    bool HasFreeSlots(const std::vector<Coords>& cells) const;

    // The message handlers (subscribed from Init), public for the rigs.
    void OnRoundStarted(std::int32_t playerId, std::int32_t roundIndex);
    void OnPlayerPicked(std::int32_t playerId, bool isPicked);
    void OnRoundPreparationFinished();
    void OnBattleUnitDamaged(const BattleUnitDamageInfo& info);
    void OnLocalSmileShown();

    bool IsActivated() const { return _isActivated; }
    bool IsPerforming() const { return _performingRoutine != 0; }
    const std::vector<Payloads::SquadUnitInfo>& Squad() const { return _squadInfo; }
    // The last priority grid, rows outer (for the tests and the debug dump).
    const std::vector<std::int32_t>& Priorities() const { return _priorities; }
    // The castle damage of the last fight by column of the bot's own grid.
    const std::vector<std::pair<std::int32_t, std::int32_t>>& DealtCols() const { return _selfDamagedCols; }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& TakenCols() const { return _opponentDamagedCols; }
    // Writes a priority grid to the log, one row a line.
    void LogPriorities(const std::string& title) const;

    // Test aid: the per-round draws of the round start.
    void SetRoundDraws(bool win, bool loss, bool prevRoundWin) {
        _pWinConsidering = win;
        _pLossConsidering = loss;
        _prevRoundWin = prevRoundWin;
    }

private:
    Platform::Engine::Routine PerformImpl();
    void GetSlotsPrioritiesData(const ServerData::Cards& card);
    bool Chance(float p);
    std::int32_t HalfRows() const;
    std::int32_t Cols() const;
    void StartTurn();
    void StopTurn();
    void ScheduleSmile(float seconds);
    Platform::Engine::Routine SmileAfter(double seconds);
    void SendSmile();
    void CancelSmiles();
    static void AddDamage(std::vector<std::pair<std::int32_t, std::int32_t>>& table, std::int32_t col, std::int32_t damage);

    BotServices _s;
    std::vector<Coords> _tmpCoords;
    std::vector<std::pair<std::int32_t, std::int32_t>> _selfDamagedCols;
    std::vector<std::pair<std::int32_t, std::int32_t>> _opponentDamagedCols;
    bool _isActivated = false;
    bool _prevRoundWin = false;
    bool _smilesDisabled = false;
    bool _localSmileShow = false;
    bool _pWinConsidering = false;
    bool _pLossConsidering = false;
    bool _pBuffConsidering = false;
    const ServerData::Bot* _botConfig = nullptr;
    Player* _botPlayer = nullptr;
    Platform::Engine::RoutineId _performingRoutine = 0;
    std::vector<Platform::Engine::RoutineId> _smileRoutines;
    Platform::Reactive::CompositeDisposable _disposable;
    Platform::Reactive::CompositeDisposable _activeDisposable;
    std::vector<Payloads::SquadUnitInfo> _squadInfo;
    Grid::SquadFieldInfo _field;
    std::int32_t _roundIndex = 0;
    // Reused by CalcCoords: the grid, the groups' values and their cells.
    std::vector<std::int32_t> _priorities;
    std::vector<std::int32_t> _groupValues;
    std::vector<std::vector<Coords>> _groupCells;
    std::vector<Coords> _groupEmpty;
};

}  // namespace ORV::Battle::Logic
