#pragma once
// Turns the squads of a round into fighting units and clears them away again, in one order every
// client reproduces: Blue then Red, co-op order 0 then 1, each seat's records in order, then the
// mobs. Every side -- the local one included -- is built from the last squad update the relay
// delivered for each seat (the own echo too), never from the local grid, whose order and content
// may differ from what was broadcast. Bad records are skipped with a log line, alike everywhere.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/opponent_animations.h"
#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/units/battle_unit.h"
#include "platform/reactive/composite_disposable.h"

namespace ServerData {
class SpecialCells;
}

namespace ORV::Battle::Controllers {

using UnitFactory = std::function<std::unique_ptr<Logic::BattleUnit>(const ServerData::Cards& card)>;
struct MobKind {
    const ServerData::SpecialCells* Cell = nullptr;
    const ServerData::Cards* Card = nullptr;
};
// A special cell and the card its mob is made from; none for an unknown id.
using SpecialCellLookup = std::function<MobKind(std::int32_t id)>;

struct UnitsControllerDeps {
    Logic::BattleManager& Manager;
    Logic::MobsManager& Mobs;
    Grid::SlotManager& Slots;
    Logic::BattleContext& Context;
    UnitFactory Factory;
    Grid::CardLookup Cards;
    SpecialCellLookup SpecialCells;
    std::int32_t SelfPlayerId = 0;
    // None draws no reveal (a client without views).
    IOpponentAnimations* OpponentAnimations = nullptr;
};

class BattleUnitsController {
public:
    explicit BattleUnitsController(UnitsControllerDeps deps);

    // Listens on the hub: squad updates, the battle start, round starts and preparation ends;
    // the built list is raised as SyncEvent.BattleUnitsReady.
    void Initialize();
    void Dispose() { _disposable.Dispose(); }

    void OnSquadUpdate(const Payloads::SquadUpdateData& data);
    void OnBattleStarted(const Payloads::PlayerStartBattleData& data);
    // The round start addressed to `playerId`; only the local one clears the last round.
    void OnRoundStarted(std::int32_t playerId);
    void OnRoundPreparationFinished();
    // Frees the slots of everything still held (the battle end).
    void OnBattleFinished();

    Logic::UnitHandle SpawnMobUnit(const ServerData::Cards& card, const Logic::Coords& coords,
                                   const ServerData::SpecialCells* specialCell);
    // Called once per round with the built list.
    std::function<void(const std::vector<Logic::UnitHandle>&)> UnitsReady;

    // Puts back squads read earlier from Squads() (a round played again from its start).
    void RestoreSquads(std::vector<std::pair<std::int32_t, std::vector<Payloads::SquadUnitInfo>>> squads) {
        _squads = std::move(squads);
    }
    // The last delivered squad of every seat, in the order of their first update.
    const std::vector<std::pair<std::int32_t, std::vector<Payloads::SquadUnitInfo>>>& Squads() const {
        return _squads;
    }

private:
    void BuildSide(Logic::Team team);
    void SpawnRecord(const Payloads::SquadUnitInfo& info, const Logic::Player& owner, const Grid::SquadFieldInfo& field,
                     std::vector<std::int32_t>& seenIds);
    std::int32_t FirstSeenRound(std::int32_t uniqId);
    void FreeUnits(bool keepMobs);

    UnitsControllerDeps _deps;
    std::vector<std::pair<std::int32_t, std::vector<Payloads::SquadUnitInfo>>> _squads;
    // Insertion-ordered: shop-card id -> the round at whose preparation end it first appeared.
    std::vector<std::pair<std::int32_t, std::int32_t>> _summonRounds;
    std::vector<Payloads::SquadUnitInfo> _sideRecords;
    Platform::Reactive::CompositeDisposable _disposable;
};

// Raises a unit's events on the hub's Sync channel.
class HubUnitEvents final : public Logic::IBattleUnitEvents {
public:
    void OnDamage(const Logic::BattleUnitDamageInfo& info) override;
    void OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override;
    void OnFirstAttack(const std::string& unitCode) override;
    void OnAttackStart(Logic::IUnitView& view) override;
    void OnAttackImpact(Logic::IUnitView& view) override;
};

}  // namespace ORV::Battle::Controllers
