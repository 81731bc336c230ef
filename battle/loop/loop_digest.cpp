/*
 * Writes the castles and the frame loop's round state into a digest, for comparing clients field
 * by field. Both entry points only read the loop; the unit manager is there to turn handles into
 * ids. The names and the order of the writes are part of the result, so they must be the same on
 * every client.
 */
#include "battle/loop/loop_digest.h"

#include <string_view>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/loop/battle_controller.h"

namespace ORV::Battle::Digest {

namespace {

using Logic::Team;

void Castle(StateDigest& d, std::string_view name, const Logic::BattleController& loop, Team team) {
    d.Push(name, 0);
    d.Int("Hp", loop.CastleHp(team));
    d.Int("FullHp", loop.FullCastleHp(team));
    const auto& record = loop.CastleRecord(team);
    d.Bool("HasRecord", record.has_value());
    // The flag goes in first, so a missing record differs from one whose values are all 0.
    if (record) {
        d.Int("PrevHpValue", record->PrevHpValue);
        d.Int("ReductionPerSecond", record->ReductionPerSecond);
        d.Int("RecordFullHp", record->FullHp());
    }
    d.Pop();
}

void Ids(StateDigest& d, const Logic::BattleManager& manager, std::string_view name,
         const std::vector<Logic::UnitHandle>& list) {
    d.Count(name, list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        d.Push(name, i);
        const Logic::BattleUnit* unit = manager.Get(list[i]);
        // A handle that no longer resolves enters as -1 and keeps its place, so the count above
        // still matches the entries.
        d.Int("UniqId", unit != nullptr ? unit->UniqId : -1);
        d.Pop();
    }
}

}  // namespace

void DigestCastles(StateDigest& d, const Logic::BattleController& loop) {
    d.BeginSection("castles");
    // Blue comes before Red on every client, whichever side it plays.
    Castle(d, "Blue", loop, Team::Blue);
    Castle(d, "Red", loop, Team::Red);
}

void DigestLoop(StateDigest& d, const Logic::BattleController& loop, const Logic::BattleManager& manager) {
    d.BeginSection("loop");
    d.Int("CastleDownFrame", loop.CastleDownFrame());
    d.Float("SimulatedSeconds", loop.SimulatedSeconds());
    d.Float("NoDangerousUnitsTimer", loop.NoDangerousUnitsTimer());
    d.Float("NoDamageToCastleTimer", loop.NoDamageToCastleTimer());
    d.Float("LastCastleDamagedSeconds", loop.LastCastleDamagedSeconds());
    Ids(d, manager, "DyingUnits", loop.DyingUnits());
    Ids(d, manager, "SpawnedUnits", loop.SpawnedUnits);
}

}  // namespace ORV::Battle::Digest
