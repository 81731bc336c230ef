#pragma once
// The battle's buffs, each in a slot of one arena and named by handle; creation numbers count up
// per battle and order ties, disablers and the digest alike on every client. Buff::Factory makes
// buffs here with the battle's two factories. A freed buff is kept and made again in place, and
// effects and rules come from the pool's memory, so buffs coming and going allocate nothing once
// the battle has warmed up.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_memory.h"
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
    // A round played again numbers its buffs from where its first play began.
    std::uint32_t LastNumber() const { return _lastNumber; }
    void RestoreLastNumber(std::uint32_t number) { _lastNumber = number; }
    std::size_t Count() const { return _arena.Count(); }
    const BuffMemory& Memory() const { return _memory; }

private:
    // A freed slot's buff goes to the spare list, released, instead of being destroyed.
    struct Recycler {
        std::vector<std::unique_ptr<Buff>>* Spare = nullptr;
        void operator()(Buff* buff) const;
    };

    const EffectFactory* _effects;
    const DeactivationFactory* _deactivations;
    // In this order: buffs leave the arena for the spare list, then give their effects back to
    // the memory.
    BuffMemory _memory;
    std::vector<std::unique_ptr<Buff>> _spare;
    Logic::SlotArena<Buff, Logic::BuffTag, std::unique_ptr<Buff, Recycler>> _arena;
    std::uint32_t _lastNumber = 0;
};

}  // namespace ORV::Battle::Talents::Effects
