/*
 * Writes the battle context, the shared round state and the squad grid into a StateDigest, so that
 * clients can be compared and a difference traced to a field. Each function opens its section and
 * writes named fields; list entries are wrapped in an indexed Push and Pop, which gives dump paths
 * such as shared.States[0].SquadInfo[2].UniqId. Fields behind Full() stay out of the Shared scope.
 * Digests are comparable when both clients write the same fields in the same order.
 */
#include "battle/digest/battle_digests.h"

#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/shared_state.h"

namespace ORV::Battle::Digest {

namespace {

// Opens no path level of its own, so the three fields land directly in the current entry. Row and
// Col are written even when HasValue is false, so leftover values count too.
void Cell(StateDigest& d, const Logic::Coords& c) {
    d.Bool("HasValue", c.HasValue);
    d.Int("Row", c.Row);
    d.Int("Col", c.Col);
}

}  // namespace

void DigestContext(StateDigest& d, const Logic::BattleContext& context) {
    d.BeginSection("context");
    d.Int("Round.Index", context.Round.Index);
    d.Int("Round.Frame", context.Round.Frame);
    d.Int("NextBattleUnitId", context.LastSpawnedUnitId());
    // The generator's words and its number of draws expose a client that drew once more than the
    // others, even before a drawn value affects a unit.
    const auto& state = context.Rand.State();
    d.Count("Rand.State", state.size());
    for (std::size_t i = 0; i < state.size(); ++i) {
        d.Push("Rand.State", i);
        d.Int("Word", state[i]);
        d.Pop();
    }
    d.Int("Rand.Draws", static_cast<std::int64_t>(context.Rand.Draws()));
    d.Int("BattlePhase", static_cast<std::int64_t>(context.BattlePhase.Value()));
    d.Int("FieldSize.x", context.FieldSize.x);
    d.Int("FieldSize.y", context.FieldSize.y);
    d.Int("Seed", context.RoomInfo.Seed);
    d.Int("FightMode", static_cast<std::int64_t>(context.RoomInfo.FightMode));
    // The same ids in another order are written at other indexes, so order counts as a difference.
    d.Count("BreakStationaryUnits", context.BreakStationaryUnits.size());
    for (std::size_t i = 0; i < context.BreakStationaryUnits.size(); ++i) {
        d.Push("BreakStationaryUnits", i);
        d.Int("UniqId", context.BreakStationaryUnits[i]);
        d.Pop();
    }
    if (d.Full()) {
        d.Int("StartRoundFightTime", context.StartRoundFightTime);
        d.Int("DropRoundFrames", context.DropRoundFrames);
        d.Bool("WaitingForMaster", context.WaitingForMaster.Value());
    }
}

void DigestSharedState(StateDigest& d, const Payloads::SharedState& s) {
    d.BeginSection("shared");
    d.Bool("IsPreparation", s.IsPreparation);
    d.Bool("WaitForRoundFinish", s.WaitForRoundFinish);
    d.Int("RoundIndex", s.RoundIndex);
    d.Int("TotalFightFrames", s.TotalFightFrames);
    d.Float("PrepareDuration", s.PrepareDuration);
    d.Count("RoundHistory", s.RoundHistory.size());
    for (std::size_t i = 0; i < s.RoundHistory.size(); ++i) {
        d.Push("RoundHistory", i);
        d.Int("Winner", static_cast<std::int64_t>(s.RoundHistory[i]));
        d.Pop();
    }
    // Players are written by position, so clients must keep States in the same order to agree.
    d.Count("States", s.States.size());
    for (std::size_t i = 0; i < s.States.size(); ++i) {
        const auto& p = s.States[i];
        d.Push("States", i);
        d.Int("PlayerId", p.PlayerId);
        d.Int("CollapseCount", p.CollapseCount);
        d.Bool("Focus", p.Focus);
        d.Int("LastSummons", p.LastSummons);
        d.Bool("IsReadyForFight", p.IsReadyForFight);
        d.Bool("WasPicked", p.WasPicked);
        d.Bool("IsPicked", p.IsPicked);
        // The count goes ahead of the entries, so an empty list still leaves a trace and a missing
        // entry shows up here first.
        d.Count("SquadInfo", p.SquadInfo.size());
        for (std::size_t j = 0; j < p.SquadInfo.size(); ++j) {
            const auto& u = p.SquadInfo[j];
            d.Push("SquadInfo", j);
            d.Int("UniqId", u.UniqId);
            d.Int("CardUnitId", u.CardUnitId);
            d.Int("LevelIndex", u.LevelIndex);
            d.Int("OwnerId", u.OwnerId);
            d.Bool("IsStationary", u.IsStationary);
            Cell(d, u.Coords);  // the owner's cells, as sent: alike on every client
            d.Pop();
        }
        d.Count("ShopCards", p.ShopCards.size());
        for (std::size_t j = 0; j < p.ShopCards.size(); ++j) {
            const auto& c = p.ShopCards[j];
            d.Push("ShopCards", j);
            d.Int("UniqId", c.UniqId);
            d.Int("CardId", c.CardId);
            d.Int("LevelIndex", c.LevelIndex);
            Cell(d, c.Coords);
            d.Pop();
        }
        // A field that must match on all clients belongs above this block; in here it would go
        // unnoticed in Shared scope.
        if (d.Full()) {
            d.Float("CollapseTimer", p.CollapseTimer);
            d.Float("PickTimer", p.PickTimer);
            d.Int("NextUniqId", p.NextUniqId);
            d.Int("StartPickedTime", p.StartPickedTime);
            d.Int("FinishPickedTime", p.FinishPickedTime);
        }
        // Closes the player's level whether or not the Full() block ran; without it, later fields
        // would appear under this player.
        d.Pop();
    }
    if (d.Full()) {
        d.Float("PrepareTimer", s.PrepareTimer);
        d.Float("FightTimer", s.FightTimer);
        d.Int("StartRoundTime", s.StartRoundTime);
        d.Int("FinishRoundPrepareTime", s.FinishRoundPrepareTime);
        d.Int("StartFightTime", s.StartFightTime);
        d.Int("FinishFightTime", s.FinishFightTime);
        d.Int("StartRoundFightTime", s.StartRoundFightTime);
    }
}

void DigestGrid(StateDigest& d, const Grid::SquadFieldInfo& grid) {
    d.BeginSection("grid");
    // The section is opened in both scopes, but in Shared it ends here without fields.
    if (!d.Full()) return;
    d.Int("Rows", grid.Rows);
    d.Int("Cols", grid.Cols);
    for (std::size_t i = 0; i < grid.Slots.size(); ++i) {
        const auto& slot = grid.Slots[i];
        d.Push("Slots", i);
        d.Int("CardId", slot.CardId);
        d.Int("BuffCount", slot.BuffCount);
        d.Float("BuffFactor", slot.BuffFactor);
        // An empty slot is written as 0, whereas the bullets section writes -1 for a missing
        // owner.
        d.Int("Unit", slot.Unit != nullptr ? slot.Unit->UniqId : 0);
        d.Pop();
    }
}

}  // namespace ORV::Battle::Digest
