/*
 * Writes the buffs of a battle into a StateDigest, reading the battle through const references.
 * Control runs from the manager's two unit lists through each unit's holder to its three buff
 * lists, then to each buff with its rule and effects. Each level opens a path with Push and closes
 * it with Pop, so the two must stay paired. Counts and Has flags go in before the parts they
 * announce, so a missing part is itself recorded.
 */
#include "battle/buffs/buff_digest.h"

#include <string_view>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_holder.h"
#include "battle/controllers/battle_manager.h"
#include "battle/digest/state_digest.h"
#include "battle/units/battle_unit.h"
#include "data/tables/card_buff.h"

namespace ORV::Battle::Talents::Effects {
namespace {

using Digest::StateDigest;

void OneBuff(StateDigest& d, const IBuff& buff) {
    d.Int("Id", buff.Card().Id);
    d.Int("Number", buff.CreationNumber());
    d.Int("StartFrame", buff.StartFrame());
    d.Bool("Activated", buff.Activated());
    d.Bool("Alive", buff.Alive());
    // Only the concrete Buff exposes its rule; any other IBuff is written as HasRule false, like a
    // Buff without one.
    const auto* own = dynamic_cast<const Buff*>(&buff);
    const Deactivations::IDeactivation* rule = own != nullptr ? own->Deactivation() : nullptr;
    d.Bool("HasRule", rule != nullptr);
    if (rule != nullptr) {
        d.Push("Rule", 0);
        rule->WriteState(d);
        d.Pop();
    }
    d.Count("Effects", buff.Effects().size());
    for (std::size_t i = 0; i < buff.Effects().size(); ++i) {
        const IEffect& effect = *buff.Effects()[i];
        d.Push("Effects", i);
        d.Bool("Active", effect.Active());
        effect.WriteState(d);
        d.Pop();
    }
}

// A buff queued for removal stays in the holder's active list until ApplyChanges, so it can be
// written under two names.
void BuffList(StateDigest& d, std::string_view name, const std::vector<IBuff*>& list) {
    d.Count(name, list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        d.Push(name, i);
        OneBuff(d, *list[i]);
        d.Pop();
    }
}

void UnitBuffs(StateDigest& d, const Logic::BattleManager& manager, std::string_view name,
               const std::vector<Logic::UnitHandle>& units) {
    d.Count(name, units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        d.Push(name, i);
        const Logic::BattleUnit* unit = manager.Get(units[i]);
        const auto* holder = unit != nullptr ? dynamic_cast<const BuffHolder*>(&unit->BuffHolder()) : nullptr;
        // A handle that does not resolve keeps its index, with -1 as its id and no holder.
        d.Int("UniqId", unit != nullptr ? unit->UniqId : -1);
        d.Bool("HasHolder", holder != nullptr);
        if (holder != nullptr) {
            BuffList(d, "Buffs", holder->Buffs());
            BuffList(d, "NewBuffs", holder->NewBuffs());
            BuffList(d, "DeactivatedBuffs", holder->DeactivatedBuffs());
        }
        d.Pop();
    }
}

}  // namespace

void DigestBuffs(StateDigest& d, const Logic::BattleManager& manager) {
    d.BeginSection("buffs");
    UnitBuffs(d, manager, "Units", manager.Units);
    UnitBuffs(d, manager, "DeadUnits", manager.DeadUnits);
}

}  // namespace ORV::Battle::Talents::Effects
