/*
 * Resolves a bullet's buff ids here, where CardBuff is complete.
 */
#include "data/tables/card_tables.h"

#include "data/tables/card_buff.h"

namespace ServerData {

std::vector<const CardBuff*> CardBullets::Buffs() const { return _Buffs.Get(*this); }

}  // namespace ServerData
