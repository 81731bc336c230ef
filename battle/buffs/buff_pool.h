#pragma once
// The battle's buffs, each in a slot of one arena and named by handle; creation numbers count up
// per battle and order ties, disablers and the digest alike on every client. Buff::Factory makes
// buffs here with the battle's two factories.

#include <cstdint>
#include <memory>

#include "battle/buffs/buff.h"
#include "battle/logic/slot_arena.h"

namespace ORV::Battle::Talents::Effects {

class BuffPool {
public:
    BuffPool(const EffectFactory* effects, const DeactivationFactory* deactivations)
        : _effects(effects), _deactivations(deactivations) {}

    Buff& Create(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context,
                 Logic::BattleUnit* caster);
    Buff* Get(Logic::BuffHandle handle) const { return _arena.Get(handle); }
    void Free(const IBuff& buff);
    // Numbers for anything of a buff that names itself to a unit (effects as disablers).
    std::uint32_t NextNumber() { return ++_lastNumber; }
    std::size_t Count() const { return _arena.Count(); }

private:
    const EffectFactory* _effects;
    const DeactivationFactory* _deactivations;
    Logic::SlotArena<Buff, Logic::BuffTag> _arena;
    std::uint32_t _lastNumber = 0;
};

}  // namespace ORV::Battle::Talents::Effects
