/*
 * Turns buff rows into live buffs on a target. Both overloads end in ApplyOne, which takes a buff
 * from the pool, offers it to the target and hands it back when it is declined.
 */
#include "battle/buffs/buff_applier.h"

#include "battle/buffs/buff_pool.h"
#include "battle/units/battle_unit.h"
#include "data/content/content_source.h"
#include "data/tables/card_buff.h"

namespace ORV::Battle::Talents::Effects {

void BuffApplier::ApplyBuffs(const std::vector<std::int32_t>& ids, const std::shared_ptr<const BuffContext>& context,
                             Logic::BattleUnit* caster, Logic::BattleUnit& target,
                             std::vector<Logic::BuffHandle>* results) {
    const auto* table = _storage.Table<ServerData::CardBuff>();
    if (table == nullptr) return;
    // Ids are applied in list order, and an id listed twice is offered twice as separate buffs.
    for (std::int32_t id : ids) {
        if (const ServerData::CardBuff* row = table->Find(id)) ApplyOne(*row, context, caster, target, results);
    }
}

void BuffApplier::ApplyBuffs(const std::vector<const ServerData::CardBuff*>& rows,
                             const std::shared_ptr<const BuffContext>& context, Logic::BattleUnit* caster,
                             Logic::BattleUnit& target, std::vector<Logic::BuffHandle>* results) {
    for (const ServerData::CardBuff* row : rows) {
        if (row != nullptr) ApplyOne(*row, context, caster, target, results);
    }
}

// Accepted handles are appended to results, which is not cleared first, so one vector can gather
// several calls.
void BuffApplier::ApplyOne(const ServerData::CardBuff& row, const std::shared_ptr<const BuffContext>& context,
                           Logic::BattleUnit* caster, Logic::BattleUnit& target,
                           std::vector<Logic::BuffHandle>* results) {
    // A refused row is a missing one for the fight.
    if (_refused.contains(row.Id)) return;
    Buff& buff = _pool.Create(row, context, caster);
    // A declined buff must go back to the pool here, because no handle to it is passed on to the
    // caller.
    if (!target.AddBuff(buff)) {
        _pool.Free(buff);
        return;
    }
    if (results != nullptr) results->push_back(buff.Self);
}

}  // namespace ORV::Battle::Talents::Effects
