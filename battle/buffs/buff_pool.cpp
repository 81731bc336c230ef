#include "battle/buffs/buff_pool.h"

namespace ORV::Battle::Talents::Effects {

Buff& BuffPool::Create(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context,
                       Logic::BattleUnit* caster) {
    auto buff = std::make_unique<Buff>(card, std::move(context), caster, NextNumber(), _effects, _deactivations);
    Buff* raw = buff.get();
    raw->Self = _arena.Add(std::move(buff));
    return *raw;
}

void BuffPool::Free(const IBuff& buff) {
    if (const auto* own = dynamic_cast<const Buff*>(&buff)) _arena.Free(own->Self);
}

}  // namespace ORV::Battle::Talents::Effects
