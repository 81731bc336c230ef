/*
 * Stores the last squad delivered for each player and, when preparation ends, turns those squads
 * into the round's list of units. Hub events drive the cycle: a squad update only stores records,
 * the battle start replaces the mobs, the local round start frees the last round's units, and the
 * preparation end builds the new list and hands it to UnitsReady. Mobs are spawned once per battle
 * and stay in the mobs manager's list, so each round only lists them again. Units are owned by the
 * arena, and the lists hold handles to them.
 */
#include "battle/controllers/battle_units_controller.h"

#include <algorithm>

#include "data/tables/cards.h"
#include "core/events/battle_sound_event.h"
#include "core/events/net_global_event.h"
#include "core/events/net_player_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Logic::BattleUnit;
using Logic::Coords;
using Logic::Team;
using Logic::UnitHandle;

BattleUnitsController::BattleUnitsController(UnitsControllerDeps deps) : _deps(std::move(deps)) {}

// The handlers capture this, so the subscriptions must not outlive the controller; Dispose ends
// them together.
void BattleUnitsController::Initialize() {
    using Modules::Streams::Core::Streams;
    Streams::Subscribe<std::shared_ptr<Payloads::SquadUpdateData>>(
        NetGlobalEvent::SquadUpdate,
        [this](const std::shared_ptr<Payloads::SquadUpdateData>& data) {
            if (data) OnSquadUpdate(*data);
        })
        .AddTo(_disposable);
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
        NetPlayerEvent::BattleStarted,
        [this](const std::shared_ptr<Payloads::PlayerStartBattleData>& data) {
            if (data) OnBattleStarted(*data);
        })
        .AddTo(_disposable);
    Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
        NetGlobalEvent::RoundStarted,
        [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
            if (data) OnRoundStarted(data->PlayerId);
        })
        .AddTo(_disposable);
    Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { OnRoundPreparationFinished(); })
        .AddTo(_disposable);
    // A callback set before this call is kept and takes the place of the hub event.
    if (!UnitsReady) {
        UnitsReady = [](const std::vector<UnitHandle>& units) { Streams::Raise(SyncEvent::BattleUnitsReady, units); };
    }
}

void HubUnitEvents::OnDamage(const Logic::BattleUnitDamageInfo& info) {
    Modules::Streams::Core::Streams::Raise(SyncEvent::BattleUnitDamage, info);
}

void HubUnitEvents::OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) {
    Modules::Streams::Core::Streams::Raise(SyncEvent::BattleSubUnitDeath, info);
}

void HubUnitEvents::OnFirstAttack(const std::string& unitCode) {
    Modules::Streams::Core::Streams::Raise(UiEvent::TutorialUnitFirstAttack, unitCode);
}

void HubUnitEvents::OnAttackStart(Logic::IUnitView& view) {
    Modules::Streams::Core::Streams::Raise(BattleSoundEvent::AttackStart, &view);
}

void HubUnitEvents::OnAttackImpact(Logic::IUnitView& view) {
    Modules::Streams::Core::Streams::Raise(BattleSoundEvent::AttackImpact, &view);
}

// An update replaces the whole squad but keeps the player's place in the list, which stays in
// order of first arrival. An empty squad keeps its entry and simply fields nothing.
void BattleUnitsController::OnSquadUpdate(const Payloads::SquadUpdateData& data) {
    for (auto& [playerId, squad] : _squads) {
        if (playerId == data.PlayerId) {
            squad = data.Squad;
            return;
        }
    }
    _squads.emplace_back(data.PlayerId, data.Squad);
}

// Mobs left from an earlier battle go first, so that the lists hold only units of the new one. A
// living mob is disposed while its handle still resolves, and only then is its slot freed.
void BattleUnitsController::OnBattleStarted(const Payloads::PlayerStartBattleData& data) {
    auto& mobs = _deps.Mobs;
    for (UnitHandle handle : mobs.DeadMobs) _deps.Manager.Arena.Free(handle);
    for (UnitHandle handle : mobs.Mobs) {
        if (BattleUnit* unit = _deps.Manager.Get(handle)) unit->Dispose();
        _deps.Manager.Arena.Free(handle);
    }
    mobs.DeadMobs.clear();
    mobs.Mobs.clear();
    for (const auto& record : data.Mobs) {
        const MobKind kind = _deps.SpecialCells(record.SpecialCellId);
        // The check must come before the spawn, which dereferences the card. A skipped record also
        // takes no id from the counter, so clients given the same list number the remaining mobs
        // alike.
        if (kind.Cell == nullptr || kind.Card == nullptr || !record.Coords.IsInside(_deps.Context.FieldSize)) {
            Platform::Log::Warning("#mob# Skipped mob of special cell " + std::to_string(record.SpecialCellId) + " at " +
                                   record.Coords.ToString());
            continue;
        }
        mobs.Mobs.push_back(SpawnMobUnit(*kind.Card, record.Coords, kind.Cell));
    }
}

UnitHandle BattleUnitsController::SpawnMobUnit(const ServerData::Cards& card, const Coords& coords,
                                               const ServerData::SpecialCells* specialCell) {
    UnitHandle handle = _deps.Manager.Arena.Add(_deps.Factory(card));
    BattleUnit& unit = *_deps.Manager.Get(handle);
    // The id comes from the battle's running counter, so the order of spawning decides which mob
    // gets which id.
    Logic::BattleUnitInitConf conf(Logic::SpawnedUnitId(_deps.Context.GetNextSpawnedUnitId()));
    conf.IsStationary = true;
    conf.IsOpponent = true;
    conf.Team = Team::Mob;
    conf.BuffFactor = 1.0f;
    conf.SpecialCell = specialCell;
    conf.Source = Logic::UnitSourceE::Mob;
    conf.OwnerId = -1;
    unit.Init(conf);
    // The target is the mob's own cell, in keeping with IsStationary: it has nowhere to go.
    unit.LogicCoords = unit.LogicTargetCoords = coords;
    unit.LogicPosition = _deps.Slots.GetLogicPosition(coords);
    // The same direction on every client.
    unit.LogicDirection = {0, 1, 0};
    unit.View().SetPosition(_deps.Slots.GetAutoViewPosition(unit.LogicPosition));
    return handle;
}

// With keepMobs the mobs only drop out of the round's lists; their units stay in the arena, still
// held through the mobs manager, and are listed again at the next preparation end. Without it they
// are released here like the rest.
void BattleUnitsController::FreeUnits(bool keepMobs) {
    auto& manager = _deps.Manager;
    auto release = [&](UnitHandle handle) {
        BattleUnit* unit = manager.Get(handle);
        if (unit == nullptr || (keepMobs && unit->Team == Team::Mob) ||
            (keepMobs && unit->Source == Logic::UnitSourceE::Mob)) {
            return;
        }
        unit->Dispose();
        manager.Arena.Free(handle);
    };
    for (UnitHandle handle : manager.Units) release(handle);
    for (UnitHandle handle : manager.DeadUnits) release(handle);
    manager.Units.clear();
    manager.DeadUnits.clear();
}

void BattleUnitsController::OnRoundStarted(std::int32_t playerId) {
    if (playerId != _deps.SelfPlayerId) return;
    FreeUnits(true);
}

void BattleUnitsController::OnBattleFinished() {
    FreeUnits(false);
    // Mobs enter Units only when a preparation ends, so a battle that finishes earlier has mobs
    // FreeUnits never met. These loops work from the mobs manager's own lists and reach them too.
    for (UnitHandle handle : _deps.Mobs.Mobs) {
        if (BattleUnit* unit = _deps.Manager.Get(handle)) unit->Dispose();
        _deps.Manager.Arena.Free(handle);
    }
    for (UnitHandle handle : _deps.Mobs.DeadMobs) _deps.Manager.Arena.Free(handle);
    _deps.Mobs.Mobs.clear();
    _deps.Mobs.DeadMobs.clear();
}

// The first call for an id records the current round, and later calls return that same value: a
// unit first fielded at round index 2 still gives 2 when it is built again at index 4.
std::int32_t BattleUnitsController::FirstSeenRound(std::int32_t uniqId) {
    for (const auto& [id, round] : _summonRounds) {
        if (id == uniqId) return round;
    }
    _summonRounds.emplace_back(uniqId, _deps.Context.Round.Index);
    return _deps.Context.Round.Index;
}

void BattleUnitsController::OnRoundPreparationFinished() {
    auto& manager = _deps.Manager;
    // Clearing drops handles without freeing their slots, so the local round start must have
    // released the last round's units before this runs.
    manager.Units.clear();
    manager.DeadUnits.clear();
    BuildSide(Team::Blue);
    BuildSide(Team::Red);
    for (UnitHandle mob : _deps.Mobs.Mobs) manager.Units.push_back(mob);
    // This marks the stored records, not the units just built, so it has to follow both BuildSide
    // calls. A squad that gets no update before the next preparation end is then fielded as
    // stationary, while a new update brings its own flags.
    for (auto& [playerId, squad] : _squads) {
        for (auto& record : squad) record.IsStationary = true;
    }
    if (_deps.OpponentAnimations != nullptr) _deps.OpponentAnimations->ComputeRevealAnimation();
    if (UnitsReady) UnitsReady(manager.Units);
}

void BattleUnitsController::BuildSide(Team team) {
    // The side's seats in co-op order; a seat taken twice keeps its first player.
    const Logic::Player* seats[2] = {nullptr, nullptr};
    for (const auto& player : _deps.Manager.Players) {
        if (player->Team != team) continue;
        // Placing seats by CoopOrder makes the build order independent of the order of Players,
        // and the range check guards the two-element array.
        if (player->CoopOrder < 0 || player->CoopOrder > 1 || seats[player->CoopOrder] != nullptr) {
            Platform::Log::Warning("#logic# Skipped seat of player " + std::to_string(player->PlayerId));
            continue;
        }
        seats[player->CoopOrder] = player.get();
    }
    // The buff areas of a side cover both teammates' units.
    _sideRecords.clear();
    // All the side's records are gathered before any unit is spawned, because a unit of the first
    // seat can stand in a buff area of the second. The member vector keeps its capacity from one
    // round to the next.
    for (const Logic::Player* seat : seats) {
        if (seat == nullptr) continue;
        for (const auto& [playerId, squad] : _squads) {
            if (playerId == seat->PlayerId) _sideRecords.insert(_sideRecords.end(), squad.begin(), squad.end());
        }
    }
    const Grid::SquadFieldInfo field = _deps.Slots.GetFieldInfo(_sideRecords);
    std::vector<std::int32_t> seenIds;
    // Starting from the units already listed makes ids unique across both sides: when Red is
    // built, an id that Blue has fielded counts as a duplicate.
    for (const auto& unit : _deps.Manager.Units) {
        if (const BattleUnit* built = _deps.Manager.Get(unit)) seenIds.push_back(built->UniqId);
    }
    for (const Logic::Player* seat : seats) {
        if (seat == nullptr) continue;
        for (const auto& [playerId, squad] : _squads) {
            if (playerId != seat->PlayerId) continue;
            for (const auto& record : squad) SpawnRecord(record, *seat, field, seenIds);
        }
    }
}

void BattleUnitsController::SpawnRecord(const Payloads::SquadUnitInfo& info, const Logic::Player& owner,
                                        const Grid::SquadFieldInfo& field, std::vector<std::int32_t>& seenIds) {
    const auto size = _deps.Context.FieldSize;
    const ServerData::Cards* card = _deps.Cards(info.CardUnitId);
    // Both sides send cells in their own half, so with 8 rows only rows 0 to 3 pass. The lookup in
    // the field below relies on this check.
    const bool inHalf = info.Coords.HasValue && info.Coords.Row >= 0 && info.Coords.Row < size.y / 2 &&
                        info.Coords.Col >= 0 && info.Coords.Col < size.x;
    const bool duplicate = std::find(seenIds.begin(), seenIds.end(), info.UniqId) != seenIds.end();
    if (card == nullptr || !inHalf || duplicate) {
        Platform::Log::Warning("#logic# Skipped squad record " + std::to_string(info.UniqId) + " of player " +
                               std::to_string(owner.PlayerId) + ": " +
                               (card == nullptr ? "unknown card" : !inHalf ? "cell off the half" : "duplicate id"));
        return;
    }
    // The id is noted only once the record has passed, so a rejected record does not block a later
    // valid one with the same id.
    seenIds.push_back(info.UniqId);
    const Grid::SquadSlot& slot = field.At(info.Coords.Row, info.Coords.Col);
    UnitHandle handle = _deps.Manager.Arena.Add(_deps.Factory(*card));
    BattleUnit& unit = *_deps.Manager.Get(handle);
    const std::optional<Team> selfTeam = _deps.Context.SelfTeam();

    Logic::BattleUnitInitConf conf(info.UniqId);
    conf.LevelIndex = info.LevelIndex;
    conf.SummonRoundIndex = FirstSeenRound(info.UniqId);
    conf.BuffCount = slot.BuffCount;
    // The slot holds the bonus alone and the unit takes a multiplier: 0.25 becomes 1.25, and a
    // cell without a buff gives 1.0, the value mobs get.
    conf.BuffFactor = slot.BuffFactor + 1.0f;
    conf.IsStationary = info.IsStationary;
    // While the local team is unknown, no squad unit is marked as an opponent.
    conf.IsOpponent = selfTeam.has_value() && *selfTeam != owner.Team;
    conf.Team = owner.Team;
    conf.Source = Logic::UnitSourceE::Squad;
    conf.OwnerId = info.OwnerId;
    unit.Init(conf);
    // This goes by player, not by team, so a co-op teammate's unit is neither an opponent nor the
    // local player's own.
    unit.IsSelfPlayerUnit = info.OwnerId == _deps.SelfPlayerId;

    // The target is the last row of the same column: with 8 rows, a Blue unit at row 2, column 3
    // heads for row 7, column 3. For Red, start and target are both worked out in its own view and
    // then transposed, and the direction along y is reversed to match.
    const Coords target(size.y - 1, info.Coords.Col);
    const bool blue = owner.Team == Team::Blue;
    unit.LogicCoords = blue ? info.Coords : info.Coords.Transpose(size);
    unit.LogicTargetCoords = blue ? target : target.Transpose(size);
    unit.LogicPosition = _deps.Slots.GetLogicPosition(unit.LogicCoords);
    unit.LogicDirection = {0, blue ? 1.0f : -1.0f, 0};
    unit.View().SetPosition(_deps.Slots.GetAutoViewPosition(unit.LogicPosition));
    _deps.Manager.Units.push_back(handle);
}

}  // namespace ORV::Battle::Controllers
