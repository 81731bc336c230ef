/*
 * Makes buffs and keeps freed ones for reuse: Free gives up the arena slot, whose Recycler moves
 * the buff to the spare list, and Create takes the last spare before building a new one.
 */
#include "battle/buffs/buff_pool.h"

namespace ORV::Battle::Talents::Effects {

void BuffPool::Recycler::operator()(Buff* buff) const {
    if (Spare == nullptr) {
        delete buff;
        return;
    }
    buff->Recycle();
    Spare->emplace_back(buff);
}

Buff& BuffPool::Create(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context,
                       Logic::BattleUnit* caster) {
    // Drawn for reused buffs too, so each life has its own number.
    const std::uint32_t number = NextNumber();
    std::unique_ptr<Buff> buff;
    if (!_spare.empty()) {
        buff = std::move(_spare.back());
        _spare.pop_back();
        buff->Reset(card, std::move(context), caster, number);
    } else {
        buff = std::make_unique<Buff>(card, std::move(context), caster, number, _effects, _deactivations);
    }
    buff->UseMemory(&_memory);
    Buff* raw = buff.get();
    // Self is the handle by which Free later finds this slot.
    raw->Self = _arena.Add(std::unique_ptr<Buff, Recycler>(buff.release(), Recycler{&_spare}));
    return *raw;
}

void BuffPool::Free(const IBuff& buff) {
    if (const auto* own = dynamic_cast<const Buff*>(&buff)) _arena.Free(own->Self);
}

}  // namespace ORV::Battle::Talents::Effects
