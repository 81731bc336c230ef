#include "data/tables/card_tables.h"

#include "data/content/content_row_impl.h"
#include "data/tables/card_buff.h"

namespace ServerData {

std::vector<const CardBuff*> CardBullets::Buffs() const { return _Buffs.Get(*this); }

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::CardClasses);
CB_CONTENT_ROW_INSTANCE(ServerData::CardTypes);
CB_CONTENT_ROW_INSTANCE(ServerData::CardMechanicGroup);
CB_CONTENT_ROW_INSTANCE(ServerData::CardBullets);
CB_CONTENT_ROW_INSTANCE(ServerData::CardUnitSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::BulletOverride);
CB_CONTENT_ROW_INSTANCE(ServerData::AnimationOverride);
