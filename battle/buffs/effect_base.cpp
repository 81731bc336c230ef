/*
 * Gives each effect its number at construction, from the shared pool if there is one and otherwise
 * from its buff, and builds its display name from the buff's.
 */
#include "battle/buffs/effect_base.h"

#include "battle/buffs/buff_pool.h"

namespace ORV::Battle::Talents::Effects::Base {

EffectBase::EffectBase(IBuff& buff, const BuffServices& services)
    : _buff(buff),
      _services(services),
      _number(services.Pool != nullptr ? services.Pool->NextNumber() : buff.CreationNumber()) {}

std::string EffectBase::ToString() const {
    // A buff of another class leaves the name part empty.
    const auto* own = dynamic_cast<const Effects::Buff*>(&_buff);
    return "[Effect from " + (own != nullptr ? own->ToString() : std::string()) + "]";
}

}  // namespace ORV::Battle::Talents::Effects::Base
