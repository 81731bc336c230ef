/*
 * Takes down the state a round starts from and puts it back, so that the round can be played again
 * from the same point. Capture copies the squads, the standing and dead mobs, the random state and
 * the counters; RestoreRoundStart rebuilds the field from them and then ends the preparation
 * itself. It refuses before changing anything if the record is of another round or incomplete.
 */
#include "battle/loop/round_start_record.h"

#include <algorithm>
#include <string>

#include "battle/buffs/buff_pool.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/battle_units_controller.h"
#include "battle/controllers/mobs_manager.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

namespace {

bool HoldsBuffs(const BattleUnit& unit) {
    return unit.BuffHolder().ForeachBuffs([](void*, const ServerData::CardBuff&) { return true; }, nullptr);
}

}  // namespace

void RoundStartRecord::Capture() {
    _captured = true;
    _complete = true;
    _round = _context.Round.Index;
    _frame = _context.Round.Frame;
    _squads = _units.Squads();
    _rand = _context.Rand.State();
    _draws = _context.Rand.Draws();
    _lastId = _context.LastSpawnedUnitId();
    _lastBuffNumber = _buffs.LastNumber();
    _breakStationary = _context.BreakStationaryUnits;
    _alive.clear();
    for (UnitHandle handle : _mobs.Mobs) {
        const BattleUnit* mob = _manager.Get(handle);
        if (mob == nullptr) continue;
        // The record has no room for buffs, so a single mob that holds one makes the whole record
        // unusable.
        if (HoldsBuffs(*mob)) _complete = false;
        _alive.push_back({mob->Card, mob->SpecialCell, mob->LogicCoords, mob->UniqId, mob->Hp});
    }
    _dead = _mobs.DeadMobs;
}

bool RoundStartRecord::RestoreRoundStart() {
    if (!_captured || _round != _context.Round.Index) {
        Platform::Log::Error("#logic# No start record of round " + std::to_string(_context.Round.Index));
        return false;
    }
    if (!_complete) {
        Platform::Log::Error("#logic# The start record of round " + std::to_string(_round) +
                             " cannot hold the buffs its mobs had");
        return false;
    }
    // The round's units go as at a round start; the mobs of the record replace those standing.
    _units.OnRoundStarted(_selfId);
    for (UnitHandle handle : _mobs.Mobs) {
        if (BattleUnit* unit = _manager.Get(handle)) unit->Dispose();
        _manager.Arena.Free(handle);
    }
    for (UnitHandle handle : _mobs.DeadMobs) {
        // Mobs already dead at the capture go back into the list below, so their units must
        // survive: with A recorded and A, B dead now, only B is freed.
        if (std::find(_dead.begin(), _dead.end(), handle) != _dead.end()) continue;
        if (BattleUnit* unit = _manager.Get(handle)) unit->Dispose();
        _manager.Arena.Free(handle);
    }
    _mobs.Mobs.clear();
    _mobs.DeadMobs = _dead;
    for (const MobRecord& record : _alive) {
        const UnitHandle handle = _units.SpawnMobUnit(*record.Card, record.At, record.Special);
        if (BattleUnit* mob = _manager.Get(handle)) {
            // The new unit stands under a new handle but takes its old id and its health at the
            // capture, not the full health of its card.
            mob->UniqId = record.UniqId;
            mob->Hp = record.Hp;
        }
        _mobs.Mobs.push_back(handle);
    }
    // Restored after the mobs are spawned, so whatever ids or draws that used leave no trace, and
    // before the preparation ends, which must go on from the captured values.
    _context.Rand.Restore(_rand, _draws);
    _context.RestoreSpawnedUnitId(_lastId);
    _buffs.RestoreLastNumber(_lastBuffNumber);
    _context.BreakStationaryUnits = _breakStationary;
    // What the ready handlers cast and schedule reads the round frame: that of the first play's start.
    _context.Round.Frame = _frame;
    _units.RestoreSquads(_squads);
    _units.OnRoundPreparationFinished();
    return true;
}

}  // namespace ORV::Battle::Logic
